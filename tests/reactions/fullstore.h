#pragma once
// The dictionary database built once from the shared transmission file, with
// the example reactions of the shared library: the real data the reaction
// rules are checked against.
#include "exfor/base/memorydocument.h"
#include "exfor/base/textfile.h"
#include "exfor/core/keywordlookup.h"
#include "exfor/core/structure.h"
#include "exfor/dictionaries/dictionarybuild.h"
#include "exfor/dictionaries/dictionarystore.h"

#include "support/testutil.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testutil {

// Every REACTION text of the shared library, one per subentry.
inline std::vector<std::string> CorpusReactions()
{
    std::vector<std::string> out;
    const exfor::KeywordLookup lookup = exfor::BuiltinKeywordLookup();
    for (const std::string& path : CorpusFiles()) {
        const std::string text = ReadText(path); // the lines are views into it
        exfor::BufferLines doc(text);
        for (const exfor::TSubent& s : exfor::ScanStructure(doc, lookup).Items)
            if (!s.Reaction.empty())
                out.push_back(s.Reaction);
    }
    return out;
}

// Null when the shared material is missing.
inline exfor::TDtMd* FullReactionStore()
{
    static TempDir dir { "kestrel-reaction-store" };
    static std::unique_ptr<exfor::TDtMd> store = []() -> std::unique_ptr<exfor::TDtMd> {
        if (!std::filesystem::exists(TransFile()))
            return nullptr;
        const std::string db = (dir.path() / "d4acc1.db").string();
        if (!exfor::BuildDictionaryDatabase(ReadText(TransFile()), db).status.ok)
            return nullptr;
        if (!exfor::AddReactionExamples(db, CorpusReactions()).status.ok)
            return nullptr;
        auto s = std::make_unique<exfor::TDtMd>();
        if (!s->OpenStore(db).ok)
            return nullptr;
        return s;
    }();
    if (store) {
        // Each test starts from the settings a user starts with.
        store->FindText.clear();
        store->ExtinctUse = store->ObsoleteUse = true;
    }
    return store.get();
}

#define REQUIRE_FULL_STORE(store)                                             \
    exfor::TDtMd* store = testutil::FullReactionStore();                      \
    if (!store)                                                               \
    GTEST_SKIP() << "shared dictionary not found; skipped"

} // namespace testutil
