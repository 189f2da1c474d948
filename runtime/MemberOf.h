#pragma once

namespace rt {

// A pointer to a member of type T of Class, for tables and loops that go through several fields of one kind.
template <typename Class, typename T>
using MemberOf = T Class::*;

} // namespace rt
