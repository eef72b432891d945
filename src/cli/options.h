#pragma once
// What the command line asks for, shared by the command files of kestrel-cli.
#include <cstdio>
#include <string>
#include <vector>

namespace cli {

struct Options {
    std::string command;
    std::vector<std::string> paths;
    std::string dictionary;
    bool json = false;
    bool author = false;
    bool pointer = false;
    bool authorSpaces = false;
    std::string output;
    std::string db;
    std::string number; // entry
    std::string date;
    bool renumber = false;
    std::string jobs; // -j N
    bool check = false; // tables --check
    bool mismatches = false; // reactions, edit
    std::string exfor;       // dict build: EXFOR files for the code lists
};

// dict build, dict import-mdb and dict reacstr.
int Dictionary(const Options& o, std::FILE* out, std::FILE* err);
// tree and entry.
int Tree(const Options& o, std::FILE* out, std::FILE* err);
int Entry(const Options& o, std::FILE* out, std::FILE* err);
int Recount(const Options& o, std::FILE* out, std::FILE* err);
// codes.
int Codes(const Options& o, std::FILE* out, std::FILE* err);
// check.
int Check(const Options& o, std::FILE* out, std::FILE* err);
// refs.
int References(const Options& o, std::FILE* out, std::FILE* err);
// tables.
int Tables(const Options& o, std::FILE* out, std::FILE* err);
// reactions.
int Reactions(const Options& o, std::FILE* out, std::FILE* err);
int Edit(const Options& o, std::FILE* out, std::FILE* err);

} // namespace cli
