/*
 * Passes the arguments after the program name to RunCli, with the standard streams.
 */
#include "cli/commands.h"

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    return cli::RunCli(args, stdin, stdout, stderr);
}
