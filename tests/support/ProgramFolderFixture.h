#pragma once

#include "FakeServices.h"
#include "QtPrinters.h"
#include "data/Database.h"

#include <QTemporaryDir>
#include <QVariantList>
#include <gtest/gtest.h>

namespace testsupport {

// A temporary program folder named by CREELBOOK_HOME, optionally filled with
// the installed content, and fake services.
class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Copies the installed content and creates the club database.
    void install();
    QString path(const QString &relative) const { return folder_.filePath(relative); }

    QTemporaryDir folder_;
    FakeServices fakes_;
    QByteArray previousHome_;
};

// Plain SQL on a database file, apart from the engine, for checking what it stored.
QList<QVariantList> queryRows(const QString &databasePath, const QString &sql);
void executeSql(const QString &databasePath, const QString &sql);

// Creates a database file of one table with the fields in order, through the
// engine, and inserts the rows, an SQL list of values such as "('a', 1), ('b', 2)".
void createOneTableDatabase(const QString &path, const QString &table,
                            const QList<data::Field> &fields, const QString &rows = {});

// The text of a PDF file as pdftotext lays it out.
QString pdfText(const QString &pdf);

// Overwrites one page of a database file with garbage, as a failing disk would.
// Page 1 holds the list of tables; the root page of a table is named by rootPage().
void damagePage(const QString &databasePath, int page);
int rootPage(const QString &databasePath, const QString &table);
QByteArray fileContent(const QString &path);

} // namespace testsupport
