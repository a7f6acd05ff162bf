#pragma once

#include "TournamentKinds.h"
#include "forms/RecordEditor.h"
#include "services/Services.h"
#include "ui_LedgerWindow.h"

#include <QWidget>
#include <memory>
#include <optional>

namespace ledgers {

// Fish weight minus penalty as plain decimal text: up to 15 significant
// digits, no trailing zeros, no exponent. Empty when either is not a number
// in the user's number format.
QString totalWeightText(const QString &fishWeight, const QString &penalty);

// The weigh-in ledger of one tournament kind: the entry boxes of one boat or
// angler, the boat list, and a grid of every row of the open tournament.
class LedgerWindow : public QWidget, private Ui::LedgerWindow {
    Q_OBJECT
public:
    explicit LedgerWindow(Kind kind, QWidget *parent = nullptr);

    const TournamentKind &kind() const { return kind_; }
    bool isEditing() const { return editor_->isEditing(); }

    // The file the ledger shows: "01-01-04" at first, then the opened file's name.
    QString header() const { return lblHeader->text(); }
    // Makes an opened tournament the ledger's record source.
    void showTournament(std::unique_ptr<data::Recordset> recordset, const QString &fileName);

    void editRecord();
    void addPenalty();
    bool saveRecord();
    void deleteRecord();
    // The ranked results of the open tournament, as Print sends them to the preview.
    platform::ReportRequest printRequest() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *control(const QString &field) const;
    void bindControls();
    void connectCommands();
    void setColumnWidths();
    // The grid column that shows a field.
    int gridColumn(const QString &field) const;
    // Sorts the grid rows by a field, highest first, and marks that field's
    // cell in the current row.
    void rankBy(const QString &field);
    // Sorts the grid rows by boat number (Singles: angler name) again.
    void putInEntryOrder();
    void showEditingState(bool editing);
    // The first entry that Save can not store, with its message.
    std::optional<std::pair<QWidget *, QString>> refusedEntry() const;
    void chooseFromBoatList(const data::Bookmark &bookmark);

    const TournamentKind &kind_;
    data::RecordSource *Data1;
    data::RecordSource *Data2;
    forms::RecordEditor *editor_;
    // Fish Weight or Penalty changed since the total was last computed.
    bool totalStale_ = false;
};

} // namespace ledgers
