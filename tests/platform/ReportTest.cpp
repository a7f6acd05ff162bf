/*
 * Renders the installed report templates through QtReports and checks the PDF files they produce.
 * The checks cover the order of printed text per template, ledger ranking, literal values, file
 * structure, failed writes, template errors and the preview window. Most tests read the text back
 * with pdfText. PdfObjects parses a file by following its xref table, which gives the page list,
 * each page's text through its fonts' ToUnicode maps and the embedded font programs. ReportTest
 * installs the program folder and builds one QtReports over the club database, while the fake
 * prompter and dialogs record every message and file choice so tests can require none or exactly
 * one.
 */
#include "report/Report.h"
#include "ProgramFolderFixture.h"
#include "club/ClubDatabase.h"
#include "data/EngineError.h"
#include "data/RecordSource.h"
#include "report/Pages.h"
#include "report/PrintPreview.h"
#include "report/QtReports.h"
#include "services/Forms.h"
#include "services/ProgramFolder.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainterPath>
#include <QRawFont>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>
#include <optional>

using platform::ReportRequest;
using testsupport::executeSql;
using testsupport::pdfText;

namespace {

// Maps a Windows install path to where the program folder fixture placed that file on this
// machine.
QString installed(const char *windowsPath) {
    return platform::programPath(QString::fromUtf8(windowsPath));
}

enum class LedgerFormat { Boat, Angler };

// A tournament ledger database; each row gives the fields in table order.
QString createLedger(const QString &path, LedgerFormat format, const QList<QStringList> &rows) {
    // Fields are listed in table order; rows fill them by position, so a row must not have more
    // values than its layout has fields.
    const QStringList fields =
        format == LedgerFormat::Boat
            ? QStringList{"Boat #",      "Boater",       "Co-Angler", "Total Weight", "Big Fish",
                          "Fish Weight", "Fish Weighed", "Penalty",   "Remarks"}
            : QStringList{"Angler",      "Total Weight", "Big Fish", "Fish Weighed",
                          "Fish Weight", "Penalty",      "Remarks"};
    QList<data::Field> columns;
    for (const QString &field : fields) {
        const bool memo = field == QLatin1String("Remarks");
        // Remarks is a memo, Boat # is six characters wide and every other field is 50; weights
        // and counts are text columns.
        columns.append({field, memo ? data::FieldType::Memo : data::FieldType::Text,
                        field == QLatin1String("Boat #") ? 6 : 50});
    }
    testsupport::createOneTableDatabase(path, QStringLiteral("Tournament"), columns);
    // Rows go in through the engine's recordset, one AddNew and Update each; the path is returned
    // so callers can assign it straight to a request.
    auto records = data::Database::OpenDatabase(path).OpenRecordset(QStringLiteral("Tournament"));
    for (const QStringList &row : rows) {
        records->AddNew();
        for (qsizetype i = 0; i < row.size(); ++i)
            records->setValue(fields[i], row[i]);
        records->Update();
    }
    return path;
}

// Boat numbers and weights are text. As text, "10" sorts between "1" and "2", and "9.75" sorts
// above "12" and "10.5"; the ledger test expects 12, 10.5, 9.75, which only a numeric ranking
// gives.
const QList<QStringList> teamRows = {
    {"1", "Ned Pike", "Al Crappie", "9.75", "2.50", "9.75", "5", "0", "Fished the ledges."},
    {"2", "Otis Bream", "", "10.5", "4.75", "11.00", "5", "0.5", "Late to check-in"},
    {"10", "Lou Walleye", "Roy Sauger", "12", "3.10", "12", "5", "0", ""},
};

// A PDF file read as a reader starts on one: the objects its xref table
// points at, each of which must start where its entry says.
class PdfObjects {
public:
    // Reading starts at the last "startxref", whose next line gives the byte offset of the xref
    // table, which must have one subsection starting at object 0 and LF line ends. Object 0 is the
    // free list head and is skipped. Each later entry must be in use, generation 0, and point
    // exactly at "N 0 obj"; at the first that does not, reading stops with a failure and no later
    // object is recorded.
    explicit PdfObjects(const QString &path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "can not read " << path.toStdString();
            return;
        }
        file_ = file.readAll();
        const qsizetype startxref = file_.lastIndexOf("startxref\n");
        // "startxref\n" is ten bytes, so the offset is the text of the line after it.
        const qsizetype xref = file_.mid(startxref + 10).split('\n').value(0).toLongLong();
        const QList<QByteArray> header = file_.mid(xref, 40).split('\n');
        EXPECT_EQ(header.value(0), "xref");
        const QList<QByteArray> range = header.value(1).split(' ');
        EXPECT_EQ(range.value(0), "0");
        const int count = range.value(1).toInt();
        EXPECT_GT(count, 1);
        // The entries start after the two header lines and their newlines; for a header of "xref"
        // and "0 12" that is xref + 4 + 4 + 2.
        const qsizetype entries = xref + header[0].size() + header[1].size() + 2;
        for (int object = 1; object < count; ++object) {
            // Each entry is 20 bytes: ten offset digits, a space, five generation digits, a space,
            // the type letter, a space and a newline, so object k's entry sits 20·k bytes in.
            const QByteArray entry = file_.mid(entries + 20 * object, 20);
            const qsizetype at = entry.left(10).toLongLong();
            const QByteArray start = QByteArray::number(object) + " 0 obj\n";
            if (!entry.endsWith(" 00000 n \n") || file_.mid(at, start.size()) != start) {
                ADD_FAILURE() << "object " << object << " is not where its entry \""
                              << entry.trimmed().data() << "\" says";
                return;
            }
            // The position kept is just past the "obj" line, where the dictionary begins.
            objects_[object] = at + start.size();
        }
        const QByteArray trailer = file_.mid(file_.lastIndexOf("trailer"));
        // The trailer is found from the end of the file, and its /Root names the catalog that
        // pages() starts from.
        root_ = reference(trailer, "/Root");
    }

    // The dictionary of an object, or of a stream object.
    QByteArray dictionary(int object) const {
        const qsizetype at = objects_.at(object);
        return file_.mid(at, file_.indexOf("endobj", at) - at);
    }
    // The number of the object an entry of `dictionary` refers to.
    static int reference(const QByteArray &dictionary, const char *key) {
        const QRegularExpression pattern(QRegularExpression::escape(QLatin1String(key)) +
                                         QStringLiteral("\\s*(\\d+) 0 R"));
        return pattern.match(QString::fromLatin1(dictionary)).captured(1).toInt();
    }
    // The data of a stream object, inflated.
    QByteArray stream(int object) const {
        const qsizetype at = objects_.at(object);
        const qsizetype start = file_.indexOf("stream\n", at) + 7;
        const QByteArray head = file_.mid(at, start - at);
        const int length = QRegularExpression(QStringLiteral("/Length (\\d+)"))
                               .match(QString::fromLatin1(head))
                               .captured(1)
                               .toInt();
        EXPECT_EQ(file_.mid(start + length, 10), "\nendstream");
        QByteArray deflated = file_.mid(start, length);
        if (!head.contains("/FlateDecode"))
            return deflated;
        // qUncompress expects the expected size as four big-endian bytes ahead of the zlib data,
        // so the bytes are prepended lowest first; a length of 1000 gives 9024, which ends up
        // prepended as 00 00 23 40.
        const quint32 room = quint32(length) * 8 + 1024; // a first guess; qUncompress grows it
        deflated.prepend(char(room & 0xff)).prepend(char(room >> 8 & 0xff));
        deflated.prepend(char(room >> 16 & 0xff)).prepend(char(room >> 24));
        return qUncompress(deflated);
    }

    // Goes from the catalog to the page tree and takes every reference from /Kids onward as a
    // page, so it suits a flat tree whose kids are the pages; /Count must equal the number found.
    QList<int> pages() const {
        const QByteArray tree = dictionary(reference(dictionary(root_), "/Pages"));
        QList<int> kids;
        const auto list = QRegularExpression(QStringLiteral("(\\d+) 0 R"))
                              .globalMatch(QString::fromLatin1(tree.mid(tree.indexOf("/Kids"))));
        for (auto match = list; match.hasNext();)
            kids << match.next().captured(1).toInt();
        EXPECT_TRUE(tree.contains("/Count " + QByteArray::number(kids.size())));
        return kids;
    }

    struct Font {
        QByteArray name;
        QByteArray program;                    // the embedded font file
        std::map<QString, QString> characters; // what each glyph (4 hex digits) reads as
    };
    // The fonts a page uses, by their resource names.
    std::map<QString, Font> fonts(int page) const {
        std::map<QString, Font> fonts;
        const QByteArray resources = dictionary(reference(dictionary(page), "/Resources"));
        const auto entries = QRegularExpression(QStringLiteral("/(F\\d+) (\\d+) 0 R"))
                                 .globalMatch(QString::fromLatin1(resources));
        for (auto match = entries; match.hasNext();) {
            const auto entry = match.next();
            const QByteArray type0 = dictionary(entry.captured(2).toInt());
            const QByteArray descriptor = dictionary(
                reference(dictionary(reference(type0, "/DescendantFonts [")), "/FontDescriptor"));
            Font &font = fonts[entry.captured(1)];
            font.name = QRegularExpression(QStringLiteral("/FontName /(\\S+)"))
                            .match(QString::fromLatin1(descriptor))
                            .captured(1)
                            .toLatin1();
            font.program = stream(reference(descriptor, "/FontFile2"));
            // The entries follow the code space, whose range looks like one.
            const QByteArray cmap = stream(reference(type0, "/ToUnicode"));
            const auto pairs =
                QRegularExpression(QStringLiteral("<([0-9A-F]{4})> <([0-9A-F]+)>"))
                    .globalMatch(QString::fromLatin1(cmap.mid(cmap.indexOf("endcodespacerange"))));
            // The second hex group is UTF-16, four digits per code unit, so one glyph can read as
            // several letters: a target of 00660069 reads as "fi", and a surrogate pair arrives as
            // two units that join into one character.
            for (auto pair = pairs; pair.hasNext();) {
                const auto glyph = pair.next();
                QString text;
                for (qsizetype at = 0; at < glyph.captured(2).size(); at += 4)
                    text += QChar(char16_t(glyph.captured(2).mid(at, 4).toUShort(nullptr, 16)));
                font.characters[glyph.captured(1)] = text;
            }
        }
        return fonts;
    }

    // What a page shows, one line per text object, read through the
    // ToUnicode maps of its fonts.
    QString pageText(int page) const {
        const std::map<QString, Font> pageFonts = fonts(page);
        const QByteArray pageObject = dictionary(page);
        QString text;
        const std::map<QString, QString> *font = nullptr;
        const auto tokens =
            QRegularExpression(QStringLiteral("/(F\\d+) \\S+ Tf|<([0-9A-F]*)>|\\bET\\b"))
                .globalMatch(QString::fromLatin1(stream(reference(pageObject, "/Contents"))));
        for (auto match = tokens; match.hasNext();) {
            const auto token = match.next();
            if (token.captured() == QLatin1String("ET"))
                text += QLatin1Char('\n');
            else if (!token.captured(1).isEmpty())
                font = &pageFonts.at(token.captured(1)).characters;
            for (qsizetype at = 0; font && at < token.captured(2).size(); at += 4) {
                const auto glyph = font->find(token.captured(2).mid(at, 4));
                text += glyph == font->end() ? QStringLiteral("\uFFFD") : glyph->second;
            }
        }
        return text;
    }

private:
    QByteArray file_;
    std::map<int, qsizetype> objects_; // where each object's dictionary starts
    // Stays 0 if the trailer has no /Root reference.
    int root_ = 0;
};

// Base SetUp runs first, then install() places the program folder, so the club database and
// templates are in place when QtReports is built over them with the club letterhead.
class ReportTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        install();
        reports = std::make_unique<report::QtReports>(club(), club::letterhead);
    }

    std::unique_ptr<report::QtReports> reports;

    QString club() const { return club::clubDatabasePath(); }
};

struct TemplateCase {
    const char *name;
    const char *templatePath;
    const char *title;
    std::optional<LedgerFormat> ledger; // else the club database
    const char *addRows;                // SQL run on the club database first
    QStringList inOrder;                // texts that print in this order
};

// Lets gtest print a case by its name.
void PrintTo(const TemplateCase &test, std::ostream *out) {
    *out << test.name;
}

class EveryTemplate : public ReportTest, public ::testing::WithParamInterface<TemplateCase> {};

// Each template prints the installed rows under the club's name, the report
// title, the print date and a page number, in the order it sets.
TEST_P(EveryTemplate, RendersItsDataToPdf) {
    const TemplateCase &test = GetParam();
    // The request carries the template path and title; the other three members stay empty unless a
    // ledger case sets the database path.
    ReportRequest request{installed(test.templatePath), QString::fromUtf8(test.title), {}, {}, {}};
    // Ledger cases print from a fresh ledger file rather than the club database; the heading
    // "Tournament" followed by the file's base name is among the texts checked.
    if (test.ledger == LedgerFormat::Boat)
        request.databasePath = createLedger(path("01-01-04.mdb"), *test.ledger, teamRows);
    if (test.ledger == LedgerFormat::Angler)
        request.databasePath =
            createLedger(path("01-01-04.mdb"), *test.ledger,
                         {{"Ned Pike", "9.75", "2.50", "5", "9.75", "0", ""},
                          {"Otis Bream", "10.5", "4.75", "5", "11.00", "0.5", ""},
                          {"Lou Walleye", "12", "3.10", "5", "12", "0", ""}});
    // An empty addRows has a first character of 0, so no SQL runs.
    if (*test.addRows)
        executeSql(club(), QString::fromUtf8(test.addRows));

    const QString pdf = path(QStringLiteral("report.pdf"));
    QString error;
    ASSERT_TRUE(reports->renderPdf(request, pdf, &error)) << error.toStdString();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("printed 3/14/2027")));
    QStringList expected{QStringLiteral("Cedar Hollow Bassmasters")};
    expected << test.inOrder << QStringLiteral("Page 1 of 1");
    // Each expected text is searched from just past the previous match, so a repeated text must
    // appear again further on; a missing text leaves the position where it was, so the remaining
    // texts are still checked and each miss is reported on its own.
    qsizetype at = 0;
    for (const QString &part : expected) {
        const qsizetype found = text.indexOf(part, at);
        EXPECT_GE(found, 0) << "\"" << part.toStdString() << "\" missing or out of order in\n"
                            << text.toStdString();
        at = found < 0 ? at : found + part.size();
    }
    // Rendering to PDF must not show any prompt.
    EXPECT_TRUE(fakes_.prompter->calls.empty());
}

// Cases with an empty title expect the template's own heading; the last argument names each
// instantiated test after its case.
INSTANTIATE_TEST_SUITE_P(
    Installed, EveryTemplate,
    ::testing::Values(
        TemplateCase{"Members",
                     "C:\\Program Files\\Creelbook\\member.rpt",
                     "",
                     {},
                     "",
                     {"Member List", "12 members", "Buddy Farnsworth", "Clint Ashby",
                      "Earl Wimberly", "(615) 555-0109 home", "Walt Henning", "412 Ridgecrest Dr.",
                      "walt.henning@example.com"}},
        TemplateCase{"Schedule",
                     "C:\\Program Files\\Creelbook\\tschedule.rpt",
                     "",
                     {},
                     "INSERT INTO \"Tournament\" (\"Date\", \"Lake\", \"Ramp\", \"Start Time\") "
                     "VALUES ('2027-01-16', 'Lake Barkley', 'Eddy Creek', '7:00 AM')",
                     {"Tournament Schedule", "1/16/2027", "Lake Barkley", "Eddy Creek", "7:00 AM",
                      "3/13/2027", "Percy Priest Lake", "Seven Points Marina", "6:30 AM",
                      "10/9/2027"}},
        TemplateCase{"Contacts",
                     "C:\\Program Files\\Creelbook\\contacts.rpt",
                     "",
                     {},
                     "",
                     {"Contact List", "Harbor Tackle & Bait", "455 Main St.", "Lebanon, TN 37087",
                      "Seven Points Marina", "TWRA District Office"}},
        TemplateCase{"Reminders",
                     "C:\\Program Files\\Creelbook\\reminders.rpt",
                     "",
                     {},
                     "INSERT INTO \"Reminders\" VALUES ('2026-12-01', 'Book the banquet hall.')",
                     {"Reminders", "12/1/2026", "Book the banquet hall.", "1/5/2027",
                      "Club meeting", "Vote on the 2027 schedule.", "3/10/2027", "Order trophies"}},
        TemplateCase{"Statistics",
                     "C:\\Program Files\\Creelbook\\stats.rpt",
                     "",
                     {},
                     "",
                     {"Member Statistics", "Best weight: 18.21 lb", "José Núñez",
                      "Biggest fish: 6.05 lb", "Buddy Farnsworth", "Dale O'Brien", "Walt Henning",
                      "14.62"}},
        TemplateCase{"TeamLedger",
                     "C:\\Program Files\\Creelbook\\tournteam.rpt",
                     "Club Team Tournament",
                     LedgerFormat::Boat,
                     "",
                     {"Club Team Tournament", "Tournament 01-01-04", "Big fish: 4.75 lb",
                      "Otis Bream", "Lou Walleye", "Roy Sauger", "12", "Otis Bream", "10.5",
                      "Ned Pike", "Al Crappie", "9.75"}},
        TemplateCase{"OpenLedger",
                     "C:\\Program Files\\Creelbook\\Tournaments\\Open\\tournopen.rpt",
                     "Open Team Tournament",
                     LedgerFormat::Boat,
                     "",
                     {"Open Team Tournament", "Lou Walleye", "Otis Bream", "Ned Pike"}},
        TemplateCase{"SinglesLedger",
                     "C:\\Program Files\\Creelbook\\Tournaments\\Singles\\tournsingles.rpt",
                     "Club Singles Tournament",
                     LedgerFormat::Angler,
                     "",
                     {"Club Singles Tournament", "Big fish: 4.75 lb", "Otis Bream", "Lou Walleye",
                      "12", "Otis Bream", "10.5", "Ned Pike", "9.75"}}),
    [](const auto &info) { return std::string(info.param.name); });

// The ledger window presets its record source once; the report reads the
// tournament the source holds when it runs, ranked by total weight as numbers.
TEST_F(ReportTest, LedgerRanksTheOpenTournamentByTotalWeight) {
    // The source starts empty and is given its recordset after the request is built and before
    // rendering.
    data::RecordSource source;
    const ReportRequest request{installed("C:\\Program Files\\Creelbook\\tournteam.rpt"),
                                QStringLiteral("Club Team Tournament"),
                                {},
                                {},
                                &source};
    source.setRecordset(data::Database::OpenDatabase(
                            createLedger(path("12-25-04.mdb"), LedgerFormat::Boat, teamRows))
                            .OpenRecordset(QStringLiteral("Tournament")));

    const QString pdf = path(QStringLiteral("ledger.pdf"));
    QString error;
    ASSERT_TRUE(reports->renderPdf(request, pdf, &error)) << error.toStdString();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Tournament 12-25-04"))) << text.toStdString();
    // With the multiline option each ^…$ is one printed row: rank, boat number, names, total
    // weight, big fish and remarks. Boat 10 ranks first with 12, then boat 2 with 10.5, then boat
    // 1 with 9.75.
    const QRegularExpression ranked(
        QStringLiteral(
            "^\\s*1\\s+10\\s+Lou Walleye\\s+Roy Sauger.*\\s12\\s+3.10\\s*$"
            "[\\s\\S]*^\\s*2\\s+2\\s+Otis Bream\\s.*\\s10.5\\s+4.75\\s+Late to check-in\\s*$"
            "[\\s\\S]*^\\s*3\\s+1\\s+Ned Pike\\s+Al Crappie\\s.*\\s9.75\\s+2.50\\s+Fished the"),
        QRegularExpression::MultilineOption);
    EXPECT_TRUE(ranked.match(text).hasMatch()) << text.toStdString();
}

// Values holding markup and an entity must print exactly as stored, neither interpreted nor
// decoded.
TEST_F(ReportTest, ValuesPrintAsWritten) {
    executeSql(club(), QStringLiteral("UPDATE \"Members\" SET \"Name\" = '<b>Bob & Sue</b>', "
                                      "\"Address\" = 'Cabin 3 &amp; 4' WHERE rowid = 1"));
    const QString pdf = path(QStringLiteral("members.pdf"));
    ASSERT_TRUE(reports->renderPdf(
        {installed("C:\\Program Files\\Creelbook\\member.rpt"), {}, {}, {}, {}}, pdf, nullptr));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("<b>Bob & Sue</b>"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Cabin 3 &amp; 4"))) << text.toStdString();
}

// A PDF file holds the pages as laid out, every object where the xref table
// says, and text that reads as the letters it shows: accented, "fi" as two
// letters, the apostrophe and the middle dot of the footer.
TEST_F(ReportTest, PdfFileHoldsThePagesAndTheirText) {
    // Two members with accented letters, apostrophes doubled for SQL and an address long enough to
    // wrap, then 80 numbered members, so the list runs over several pages.
    QString script = QString::fromUtf8(
        "INSERT INTO \"Members\" (\"Name\", \"Address\", \"City\") VALUES "
        "('Zoë Ångström-Løvås', '12 Rue de l''Église, Résidence des Pêcheurs du Lac "
        "Supérieur, Appartement 1417', 'Montréal'),"
        "('Seán O''Brien', '4 Griffin Way', 'Old Hickory');");
    for (int i = 0; i < 80; ++i)
        script += QStringLiteral("INSERT INTO \"Members\" (\"Name\") VALUES ('Angler %1');").arg(i);
    executeSql(club(), script);
    // prepare is given a fixed print date, so the footer text checked below does not depend on the
    // clock.
    const report::Report report = report::Report::prepare(
        {installed("C:\\Program Files\\Creelbook\\member.rpt"), {}, {}, {}, {}}, club(),
        club::letterhead(), QDate(2027, 3, 14));
    const QString pdf = path(QStringLiteral("members.pdf"));
    report.writePdf(pdf);

    const PdfObjects file(pdf);
    const QList<int> pages = file.pages();
    // The PDF must have as many pages as the report's own layout gives.
    ASSERT_EQ(pages.size(), report.layOut(report.pageLayout())->count());
    ASSERT_GT(pages.size(), 1);
    QString text;
    for (qsizetype page = 0; page < pages.size(); ++page) {
        const QString shown = file.pageText(pages[page]);
        // Every page carries its own number out of the total.
        EXPECT_TRUE(shown.contains(QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages.size())))
            << shown.toStdString();
        text += shown;
    }
    for (const char *shown :
         {"Cedar Hollow Bassmasters", "Member List", "Angler 0", "Angler 79", "Zoë Ångström-Løvås",
          "12 Rue de l'Église,", "Seán O'Brien", "4 Griffin Way",
          "Cedar Hollow Bassmasters  ·  Member List  ·  printed 3/14/2027"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << " in\n"
                                                             << text.toStdString();
    // Any glyph missing from its font's ToUnicode map would have read as U+FFFD.
    EXPECT_FALSE(text.contains(QStringLiteral("\uFFFD"))) << text.toStdString();

    // The embedded subsets draw every glyph shown as the installed faces do,
    // accented letters made of several glyphs included.
    const auto fonts = file.fonts(pages.last());
    // The last page must use exactly two fonts.
    ASSERT_EQ(fonts.size(), 2u);
    for (const auto &[resource, font] : fonts) {
        // The embedded program must load as a font; 100 pixels matches the installed face, so the
        // outlines compare directly.
        const QRawFont embedded(font.program, 100);
        ASSERT_TRUE(embedded.isValid()) << font.name.data();
        QFont face(QStringLiteral("DejaVu Sans"));
        // A font whose name ends in "-Bold" is compared with the bold face, any other with the
        // regular one.
        face.setBold(font.name.endsWith("-Bold"));
        face.setPixelSize(100);
        const QRawFont installed = QRawFont::fromFont(face);
        // mid(7) drops the six-letter subset tag and its plus sign; the PDF writes the family
        // without a space, so the space is put back before comparing with the family and style
        // names.
        EXPECT_EQ(installed.familyName() + QLatin1Char('-') + installed.styleName(),
                  QString::fromLatin1(font.name.mid(7).replace("DejaVuSans", "DejaVu Sans")));
        for (const auto &[glyph, character] : font.characters) {
            // The ToUnicode code serves as the glyph index in both fonts, so each shown glyph must
            // have the same outline in the subset as in the installed face.
            const quint32 index = glyph.toUInt(nullptr, 16);
            EXPECT_EQ(embedded.pathForGlyph(index), installed.pathForGlyph(index))
                << font.name.data() << " draws " << character.toStdString() << " wrong";
        }
    }
}

// A PDF file that can not be written is one message, and an earlier file of
// that name stays as it was.
TEST_F(ReportTest, PdfFileThatCanNotBeWrittenLeavesTheEarlierOne) {
    const report::Report report = report::Report::prepare(
        {installed("C:\\Program Files\\Creelbook\\member.rpt"), {}, {}, {}, {}}, club(),
        club::letterhead(), QDate(2027, 3, 14));
    // True only if writePdf throws EngineError, whose message must name the file; any other
    // exception passes through and fails the test.
    const auto failsWith = [&](const QString &pdf) {
        try {
            report.writePdf(pdf);
        } catch (const data::EngineError &fault) {
            EXPECT_EQ(fault.message(),
                      QStringLiteral("The PDF file \"%1\" can not be written.").arg(pdf));
            return true;
        }
        return false;
    };

    const QString missingFolder = path(QStringLiteral("no such folder/members.pdf"));
    EXPECT_TRUE(failsWith(missingFolder));
    // The failed write leaves no file behind.
    EXPECT_FALSE(QFileInfo::exists(missingFolder));

    const QString folder = path(QStringLiteral("read-only"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString earlier = folder + QStringLiteral("/members.pdf");
    {
        QFile file(earlier);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4 the report of last week");
    }
    // The owner may only read and enter the folder, so no new file can be created in it.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    QFile probe(folder + QStringLiteral("/probe"));
    // A user who can still write there makes the check meaningless, so the test is skipped.
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        GTEST_SKIP() << "this user writes into read-only folders";
    }
    EXPECT_TRUE(failsWith(earlier));
    EXPECT_EQ(testsupport::fileContent(earlier), QByteArray("%PDF-1.4 the report of last week"));
    // The folder still holds only the earlier file, so no partial or side file was left.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("members.pdf")});
    // Write permission is restored so the temporary folder can be removed.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

struct FaultCase {
    const char *name;
    const char *contents; // nullptr: no template file at all
    const char *message;  // %1 stands for the template's path
};

void PrintTo(const FaultCase &test, std::ostream *out) {
    *out << test.name;
}

class TemplateFault : public ReportTest, public ::testing::WithParamInterface<FaultCase> {};

// A broken template is one message naming the file and the fault; nothing is shown or written.
TEST_P(TemplateFault, IsReportedAndNothingPrints) {
    const FaultCase &test = GetParam();
    const QString templatePath = path(QStringLiteral("broken.rpt"));
    // With null contents no file exists at the path, which gives the missing-template case.
    if (test.contents) {
        QFile file(templatePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(test.contents);
    }
    const ReportRequest request{templatePath, {}, {}, {}, {}};
    const QString expected = QString::fromUtf8(test.message).arg(templatePath);

    reports->preview(request);
    ASSERT_EQ(fakes_.prompter->calls.size(), 1u);
    EXPECT_EQ(fakes_.prompter->calls[0].text, expected);
    EXPECT_EQ(fakes_.prompter->calls[0].icon, platform::Icon::Exclamation);
    EXPECT_FALSE(platform::Forms::find<report::PrintPreview>());

    QString error;
    const QString pdf = path(QStringLiteral("broken.pdf"));
    EXPECT_FALSE(reports->renderPdf(request, pdf, &error));
    EXPECT_EQ(error, expected);
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateFault,
    ::testing::Values(
        FaultCase{"Missing", nullptr, "The report template \"%1\" was not found."},
        FaultCase{"UnclosedSection",
                  "Table: Members\n\n<table>\n{{#Rows}}\n<tr><td>{{Name}}</td></tr>\n</table>\n",
                  "The report template \"%1\" has an error on line 4: the section \"Rows\" is "
                  "not closed: {{/Rows}} is missing."},
        FaultCase{"UnknownTable", "Title: Boats\nTable: Boats\n\n<p>{{Record Count}}</p>\n",
                  "The report template \"%1\" has an error on line 2: the table \"Boats\" is not "
                  "in \"rosterbase.mdb\"."},
        FaultCase{"UnknownField",
                  "Table: Members\n\n<table>\n{{#Rows}}\n<tr><td>{{Name}}</td>\n"
                  "<td>{{Phone}}</td></tr>\n{{/Rows}}\n</table>\n",
                  "The report template \"%1\" has an error on line 6: the field \"Phone\" is not "
                  "in the table \"Members\" of \"rosterbase.mdb\"."}),
    [](const auto &info) { return std::string(info.param.name); });

// Print runs to the window "Print Preview", which saves the report as a PDF
// file; a second print shows its report in the same window.
TEST_F(ReportTest, PreviewShowsThePagesAndSavesAPdf) {
    // Eighty more members make the member list four pages.
    QString script;
    for (int i = 0; i < 80; ++i)
        script += QStringLiteral("INSERT INTO \"Members\" (\"Name\") VALUES ('Angler %1');").arg(i);
    executeSql(club(), script);
    reports->preview({installed("C:\\Program Files\\Creelbook\\member.rpt"), {}, {}, {}, {}});

    auto *window = platform::Forms::find<report::PrintPreview>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Print Preview"));
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(window->pageCount(), 4);
    EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("lblPage"))->text(),
              QStringLiteral("Page 1 of 4"));
    window->findChild<QAction *>(QStringLiteral("actNext"))->trigger();
    // Pages count from 1, so one Next from the first page shows page 2.
    EXPECT_EQ(window->currentPage(), 2);

    const QString pdf = path(QStringLiteral("saved")); // the extension is added
    // The fake dialog returns the queued name; saving adds ".pdf" to it and the dialog's title is
    // recorded.
    fakes_.dialogs->fileNames.push_back(pdf);
    window->findChild<QAction *>(QStringLiteral("actSavePdf"))->trigger();
    EXPECT_EQ(fakes_.dialogs->titles, QStringList{QStringLiteral("Save as PDF")});
    const QString text = pdfText(pdf + QStringLiteral(".pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("Angler 79")));
    EXPECT_TRUE(text.contains(QStringLiteral("Page 4 of 4")));

    // A second preview reuses the open window, replacing its report and page count, and shows no
    // prompt.
    reports->preview({installed("C:\\Program Files\\Creelbook\\reminders.rpt"), {}, {}, {}, {}});
    EXPECT_EQ(platform::Forms::find<report::PrintPreview>(), window);
    EXPECT_EQ(window->report()->title(), QStringLiteral("Reminders"));
    EXPECT_EQ(window->pageCount(), 1);
    EXPECT_TRUE(fakes_.prompter->calls.empty());
}

} // namespace
