#pragma once

#include "LedgerWindows.h"
#include "ProgramFolderFixture.h"
#include "StandInMainWindow.h"
#include "TournamentFiles.h"
#include "services/Forms.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace ledgertest {

// A fresh program folder with the sample ledgers, a stand-in main window and
// fake services.
class LedgerTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        install();
        ASSERT_EQ(ledgers::installSampleLedgers(), QString());
        main = new testsupport::StandInMainWindow;
        main->show();
    }
    void TearDown() override {
        ProgramFolderTest::TearDown();
        delete main;
    }

    static QString folderOf(ledgers::Kind kind) {
        return ledgers::kindFolderPath(ledgers::tournamentKind(kind));
    }
    static QString fileOf(ledgers::Kind kind, const QString &name) {
        return folderOf(kind) + QLatin1Char('/') + name;
    }
    // The rows of a tournament file, every field as text.
    static QList<QVariantList> rowsOf(ledgers::Kind kind, const QString &name) {
        return testsupport::queryRows(fileOf(kind, name),
                                      QStringLiteral("SELECT * FROM \"Tournament\""));
    }
    // An empty tournament file made apart from the windows, so it is not held open.
    static void makeTournament(ledgers::Kind kind, const QString &name, const QString &rows = {}) {
        testsupport::createOneTableDatabase(fileOf(kind, name), QStringLiteral("Tournament"),
                                            ledgers::tournamentKind(kind).format.fields, rows);
    }

    template <class T = QPushButton> static T *child(QWidget *window, const char *name) {
        auto *found = window->findChild<T *>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    static void click(QWidget *window, const char *button) { child(window, button)->click(); }
    QStringList messages() const {
        QStringList texts;
        for (const auto &call : fakes_.prompter->calls)
            texts << call.text;
        return texts;
    }
    static void deleteClosedWindows() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    testsupport::StandInMainWindow *main = nullptr;
};

} // namespace ledgertest
