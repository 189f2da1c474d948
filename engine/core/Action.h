#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

template <typename F>
concept ActionFunction = std::invocable<const F&, int> || std::invocable<const F&>;

class Action;

// What an Action is made from: a function, but not another Action, which is copied instead.
template <typename F>
concept ActionSource = !std::same_as<F, Action> && ActionFunction<F>;

// What a button, the back key or a popup does: any function that takes an int, or nothing.
//
// Screens make their actions anew in every frame, so one that captures up to 32 bytes of pointers and numbers never
// allocates. Anything else is kept on the heap, and shared by the copies.
class Action {
public:
    static constexpr int noArgument = -1;

    Action() = default;
    Action(std::nullptr_t) {}
    template <ActionSource F>
    Action(F function) : m_invoke(invoke<F>) {
        if constexpr (fitsInline<F>)
            std::construct_at(reinterpret_cast<F*>(m_inline), function);
        else
            m_shared = std::make_shared<const F>(std::move(function));
    }
    // With no move of its own, an action is never left half empty.
    Action(const Action&) = default;
    Action& operator=(const Action&) = default;

    explicit operator bool() const { return m_invoke != nullptr; }

    // An empty action does nothing. A running one may be replaced or destroyed by what it does.
    void operator()(int argument = noArgument) const {
        if (m_invoke)
            m_invoke(Action(*this), argument);
    }

private:
    static constexpr std::size_t inlineSize = 32;

    template <typename F>
    static constexpr bool isTrivial =
        std::conjunction_v<std::is_trivially_copy_constructible<F>, std::is_trivially_destructible<F>>;
    template <typename F>
    static constexpr bool fitsInline = sizeof(F) <= inlineSize && alignof(F) <= alignof(void*) && isTrivial<F>;

    template <typename F>
    static void invoke(const Action& action, int argument) {
        const void* stored = fitsInline<F> ? action.m_inline : action.m_shared.get();
        const F& function = *std::launder(static_cast<const F*>(stored));
        if constexpr (std::invocable<const F&, int>)
            function(argument);
        else
            function();
    }

    void (*m_invoke)(const Action&, int) = nullptr;
    alignas(void*) std::byte m_inline[inlineSize]{};
    std::shared_ptr<const void> m_shared;
};
