// The coded frame on the full dictionary (aim: filling the institute box and
// each keystroke of type-ahead in it well under 50 ms). Filling is compared
// with reading the same names from the table; a keystroke with a plain
// case-insensitive prefix filter over the same names.
#include "app/keywords/codedframe.h"

#include "exfor/keywords/codedframe.h"

#include "benchapp.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <cctype>

namespace {

using namespace benchutil;

// Compares filling the institute box (timed) with computing the same names from the table
// (baseline), both in the same iteration.
void BM_CodedFrameFillInstitutes(benchmark::State& state)
{
    exfor::TDtMd* store = FullStore();
    if (!store) {
        state.SkipWithError("trans.9127 not found");
        return;
    }
    NoMessages messages;
    app::TCodFrm frame(*store, messages);
    frame.resize(600, 400);
    frame.show();
    exfor::DictTable& institutes = *store->table("InstTbl");
    Ratio r;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const std::vector<std::string> names = exfor::CodedFrameRules(*store, institutes, "INSTITUTE").names();
        benchmark::DoNotOptimize(names.data());
        const auto t1 = Clock::now();
        // setKeyword plus the events it queues make up the measured fill.
        frame.setKeyword("INSTITUTE", institutes);
        QApplication::processEvents();
        const auto t2 = Clock::now();
        state.SetIterationTime(Seconds(t1, t2));
        r.baseline += Seconds(t0, t1);
        r.measured += Seconds(t1, t2);
        ++r.n;
    }
    r.report(state);
    // codes is the number of entries in the box after the last fill.
    state.counters["codes"] = frame.box()->count();
}
BENCHMARK(BM_CodedFrameFillInstitutes)->UseManualTime()->Unit(benchmark::kMillisecond);

// Type sends a key press and a key release, with key code 0 and c as their text. sendEvent
// delivers both synchronously, so the widget sees the character before Type returns.
void Type(QWidget* w, QChar c)
{
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

void BM_CodedFrameTypeAhead(benchmark::State& state)
{
    exfor::TDtMd* store = FullStore();
    if (!store) {
        state.SkipWithError("trans.9127 not found");
        return;
    }
    NoMessages messages;
    app::TCodFrm frame(*store, messages);
    frame.resize(600, 400);
    frame.show();
    exfor::DictTable& institutes = *store->table("InstTbl");
    // The box is filled once before the loop, so the keystrokes filter a full list.
    frame.setKeyword("INSTITUTE", institutes);
    const std::vector<std::string> names = exfor::CodedFrameRules(*store, institutes, "INSTITUTE").names();
    // The typed text has five characters, including the space.
    const QString typed = QStringLiteral("2fr s");
    QLineEdit* edit = frame.box()->lineEdit();
    Ratio r;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        std::size_t matches = 0;
        // The baseline filters once for each prefix length from 1 to 5 and keeps only the last
        // count. For k = 3, for example, the prefix is "2FR" and a name counts if its first three
        // characters, upper-cased, equal it.
        for (qsizetype k = 1; k <= typed.size(); ++k) {
            const std::string prefix = typed.left(k).toUpper().toStdString();
            matches = static_cast<std::size_t>(std::count_if(names.begin(), names.end(), [&](const std::string& n) {
                return n.size() >= prefix.size()
                    && std::equal(prefix.begin(), prefix.end(), n.begin(),
                        [](char a, char b) { return a == std::toupper(static_cast<unsigned char>(b)); });
            }));
        }
        benchmark::DoNotOptimize(matches);
        const auto t1 = Clock::now();
        // Each character is typed and its events processed before the next, as in typing by hand.
        for (const QChar c : typed) {
            Type(edit, c);
            QApplication::processEvents();
        }
        const auto t2 = Clock::now();
        // Clearing is done after t2, so it is untimed, and the next iteration types into an empty
        // edit.
        edit->clear();
        QApplication::processEvents();
        // Both times are divided by the five keys, so all figures are per keystroke.
        const double keys = static_cast<double>(typed.size());
        state.SetIterationTime(Seconds(t1, t2) / keys);
        r.baseline += Seconds(t0, t1) / keys;
        r.measured += Seconds(t1, t2) / keys;
        ++r.n;
    }
    r.report(state);
}
BENCHMARK(BM_CodedFrameTypeAhead)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
