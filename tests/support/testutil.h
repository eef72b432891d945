#pragma once
#include "exfor/base/filechooser.h"
#include "exfor/base/memorydocument.h"
#include "exfor/base/messages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <optional>
#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

namespace testutil {

// Where the sources, the shared material and the sample database are: set for
// one file of the tests only, so that the others compile alike in every checkout.
std::string SourceDir();
std::string SharedDir();
std::string SampleDb();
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

// The bytes of a file; empty when it cannot be read.
std::string ReadText(const std::string& path);

// All a captured stream holds, from its start; closes it.
std::string ReadAll(std::FILE* f);

// Answers questions from a script and records every message; a question it
// was not given an answer for fails the test.
class ScriptedMessages : public exfor::Messages {
public:
    std::deque<exfor::Answer> answers;
    std::vector<std::string> questions, errors, notices, warnings;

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
    void warn(const std::string& text) override { warnings.push_back(text); }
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

// Answers the file dialogs from a script; an unexpected dialog fails the test.
class ScriptedChooser : public exfor::FileChooser {
public:
    std::deque<std::vector<std::string>> opens;
    std::deque<std::optional<std::string>> saves;
    std::vector<exfor::FileDialogSpec> specs;
    std::vector<std::string> chooseOpen(const exfor::FileDialogSpec& s) override
    {
        specs.push_back(s);
        if (opens.empty()) {
            ADD_FAILURE() << "unexpected dialog " << s.caption;
            return {};
        }
        auto r = opens.front();
        opens.pop_front();
        return r;
    }
    std::optional<std::string> chooseSave(const exfor::FileDialogSpec& s) override
    {
        specs.push_back(s);
        if (saves.empty()) {
            ADD_FAILURE() << "unexpected dialog " << s.caption;
            return std::nullopt;
        }
        auto r = saves.front();
        saves.pop_front();
        return r;
    }
    std::deque<std::optional<std::string>> folders;
    std::optional<std::string> chooseFolder(const exfor::FileDialogSpec& s) override
    {
        specs.push_back(s);
        if (folders.empty()) {
            ADD_FAILURE() << "unexpected dialog " << s.caption;
            return std::nullopt;
        }
        auto r = folders.front();
        folders.pop_front();
        return r;
    }
};

// Puts the process under a locale whose decimal separator is a comma (as a
// German desktop does) and back to "C" at the end. When the system has no
// such locale, one is compiled into a temporary folder; active() tells
// whether that worked.
class CommaLocale {
public:
    CommaLocale();
    ~CommaLocale();
    bool active() const { return active_; }

private:
    bool active_ = false;
    std::string folder_;
};

// A fresh folder for the running test, removed with it.
class TempDir {
public:
    explicit TempDir(const std::string& tag)
        : path_(std::filesystem::temp_directory_path()
              / (tag + "-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace testutil
