// Console access to registered fields, properties and methods by "PATH.member".
// PATH is a scene instance's or singleton's type name (GameManager) or an object path from the
// scene root ("Cafe/Desk", in double quotes when a name has spaces). The member is a field,
// property or method of that instance, of any component of the object, or "Type.member".
#pragma once
#include <string>
#include <string_view>

namespace nk {

class World;

bool GetMember(World& w, std::string_view token, std::string& value, std::string& error);
bool SetMember(World& w, std::string_view token, const std::string& text, std::string& error);
bool CallMember(World& w, std::string_view token, const std::string& arg, bool hasArg, std::string& error);
// The token without quotes, as the answer echoes it.
std::string MemberPathText(std::string_view token);

}  // namespace nk
