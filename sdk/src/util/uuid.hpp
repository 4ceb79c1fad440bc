// Random (version 4) UUIDs as 36 lower-case characters in the groups 8-4-4-4-12.
#pragma once

#include <string>

namespace corvane_sdk::util {

std::string uuid_v4();

}  // namespace corvane_sdk::util
