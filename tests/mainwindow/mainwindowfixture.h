#pragma once
// The main window under test: a fresh program folder with the sample
// dictionary and the help pages, a temporary folder for the settings, a home
// folder, scripted answers and file dialogs.
#include "app/mainwindow/mainwindow.h"

#include "exfor/base/textfile.h"

#include "support/testutil.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <filesystem>
#include <functional>

namespace testutil {

inline const char* kEntry = "ENTRY            12345   20120309\r\nSUBENT        12345001   20120309\r\nBIB\r\n"
                            "TITLE      A title\r\nENDBIB\r\nNOCOMMON\r\nNODATA\r\nENDSUBENT\r\nENDENTRY\r\n";

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        for (const char* d : { "program", "temp", "files", "home" })
            fs::create_directories(root / d);
        fs::copy_file(testutil::SampleDb(), root / "program" / "d4acc1.db");
        fs::copy(fs::path(testutil::SourceDir()) / "data" / "help", root / "program" / "help", fs::copy_options::recursive);
        paths = exfor::DerivePaths((root / "program").string(), (root / "temp").string(), (root / "home").string());
    }
    void TearDown() override { window.reset(); }
    void Start()
    {
        window = std::make_unique<app::TMainFrm>(paths, &messages, &chooser);
        window->setUserDataFolder(userData);
        const exfor::Status opened = window->OpenDictionaries();
        ASSERT_TRUE(opened.ok) << opened.message;
        window->show();
        window->FirstActivation();
    }
    std::string File(const std::string& name, const std::string& text = kEntry)
    {
        const std::string p = (root / "files" / name).string();
        EXPECT_TRUE(exfor::WriteFileAtomic(p, text).ok);
        return p;
    }
    void Open(const std::string& path)
    {
        chooser.opens.push_back({ path });
        Trigger("Open");
    }
    QAction* Action(const char* name)
    {
        QAction* a = window->action(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    void Trigger(const char* name)
    {
        QAction* a = Action(name);
        ASSERT_NE(a, nullptr);
        window->UpdateCommands();
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    // Runs check on the modal dialog of type T that the next step opens, then
    // lets the step go on; fails when no such dialog shows.
    template <class T>
    void WhenModal(std::function<void(T*)> check)
    {
        QTimer::singleShot(0, [check] {
            T* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "the expected dialog did not show";
                if (QWidget* other = QApplication::activeModalWidget())
                    other->close();
                return;
            }
            check(dialog);
        });
    }

    TempDir temp { "kestrel-app" };
    std::filesystem::path root = temp.path();
    exfor::ResourcePaths paths;
    std::string userData = (root / "userdata").string() + "/";
    ScriptedMessages messages;
    ScriptedChooser chooser;
    std::unique_ptr<app::TMainFrm> window;
};

} // namespace testutil
