#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace Tools::CharGen {

// JSON written as text, piece by piece: every function returns a finished JSON value.
namespace JsonText {

std::string Number(float value);
std::string String(const std::string& text);
std::string Bool(bool value);
std::string Vector(float x, float y, float z);
std::string Array(const std::vector<std::string>& items);
// Members whose value is empty are left out.
std::string Object(std::initializer_list<std::pair<std::string, std::string>> members);
std::string Object(const std::vector<std::pair<std::string, std::string>>& members);

} // namespace JsonText

} // namespace Tools::CharGen
