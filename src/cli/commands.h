#pragma once
// The batch commands of kestrel-cli, callable from tests with their own
// output streams.
#include <cstdio>
#include <string>
#include <vector>

namespace cli {

// Exit statuses.
inline constexpr int kOk = 0;
inline constexpr int kProblems = 1;
inline constexpr int kBadInput = 2;

int RunCli(const std::vector<std::string>& args, std::FILE* in, std::FILE* out, std::FILE* err);

} // namespace cli
