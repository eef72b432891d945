#pragma once
// The code-list files the reaction searches read from the program folder:
// "allSF5.txt", "allSF6.txt", "allSF8.txt" (branches, parameters, modifiers)
// and the combination lists "allSF3.txt" and "allSf7.txt", made from the
// dictionaries and from the REACTION strings of real files.
#include "exfor/base/status.h"
#include "exfor/dictionaries/dictionarystore.h"
#include "exfor/reactions/reactionparse.h"

#include <map>
#include <string>
#include <vector>

namespace exfor {

// File name to its lines. reactions: REACTION strings of real files, whose
// SF3 and SF7 combinations enter the combination lists, most frequent first.
std::map<std::string, std::vector<std::string>> BuildCodeLists(TDtMd& store, const std::vector<std::string>& reactions);

// The codes of the dictionaries the subfields of a reaction are looked up in.
DictionaryCodes ReadReactionCodes(TDtMd& store);

// Writes each list into folder, CR LF line ends.
Status WriteCodeLists(const std::string& folder, const std::map<std::string, std::vector<std::string>>& lists);

} // namespace exfor
