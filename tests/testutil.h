#pragma once
#include "exfor/memorydocument.h"
#include "exfor/messages.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace testutil {

inline std::string SharedDir() { return KESTREL_SHARED_DIR; }
inline std::string CorpusDir() { return SharedDir() + "/data/exfor"; }
inline std::string TransFile() { return SharedDir() + "/data/dictionaries/trans.9127"; }

// Skips the calling test when the shared material is not beside the project.
#define REQUIRE_SHARED(path)                                                              \
    do {                                                                                  \
        if (!std::filesystem::exists(path))                                               \
            GTEST_SKIP() << "shared material not found (" << (path) << "); skipped";      \
    } while (0)

inline exfor::MemoryDocument Doc(std::vector<std::string> lines) { return exfor::MemoryDocument(std::move(lines)); }

std::vector<std::string> CorpusFiles();

// Answers questions from a script and records every message; a question it
// was not given an answer for fails the test.
class ScriptedMessages : public exfor::Messages {
public:
    std::deque<exfor::Answer> answers;
    std::vector<std::string> questions, errors, notices;

    exfor::Answer confirm(const std::string& text, bool) override
    {
        questions.push_back(text);
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text;
            return exfor::Answer::Cancel;
        }
        const exfor::Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    void error(const std::string& text) override { errors.push_back(text); }
    void inform(const std::string& text) override { notices.push_back(text); }
    // Choice dialogs answer from their own script: the index, or -1 for Cancel.
    std::deque<int> choices;
    std::vector<Choice> choicesShown;
    int choose(const Choice& c) override
    {
        choicesShown.push_back(c);
        if (choices.empty()) {
            ADD_FAILURE() << "unexpected choice: " << c.caption << ": " << c.message;
            return -1;
        }
        const int a = choices.front();
        choices.pop_front();
        return a;
    }
    ~ScriptedMessages() override
    {
        EXPECT_TRUE(answers.empty()) << answers.size() << " scripted answer(s) not asked for";
        EXPECT_TRUE(choices.empty()) << choices.size() << " scripted choice(s) not asked for";
    }
};

} // namespace testutil
