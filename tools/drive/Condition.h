#pragma once

#include <string>

namespace Json {
class Value;
}

namespace drive {

class Session;
class Words;

// KEY OP VALUE, as `until` and `expect` take it.
class Condition {
public:
    // Throws BadScript.
    explicit Condition(Words& words);

    bool holds(Session& session) const;
    // Numbers compare by value, at any size; a list compares by its length; other texts only as equal or not.
    // `has` looks for a part of a text, or of any item of a list, and `lacks` holds where `has` does not.
    bool holdsFor(const Json::Value& actual) const;
    std::string describeFailure(Session& session) const;

private:
    std::string m_key;
    std::string m_operator;
    std::string m_value;
};

} // namespace drive
