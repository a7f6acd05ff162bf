#pragma once

#include "SeasonStandings.h"
#include "ledgers/Ledgers.h"
#include "ui_frmStandings.h"

#include <QWidget>
#include <memory>
#include <optional>

class QMenu;
class QTemporaryDir;

// The Angler of the Year standings of a season: every angler who fished the
// tournaments of the chosen kinds, ranked by points under the club's rules,
// with the points of each tournament. Prints through "standings.rpt" and
// exports the standings or one tournament's results for the club's web site.
class frmStandings : public QWidget, private Ui::frmStandings {
    Q_OBJECT
public:
    frmStandings();
    ~frmStandings() override;

    const ledgers::SeasonStandings &season() const { return season_; }
    // Reads the chosen season's tournament files again and ranks them.
    void recompute();
    void editRules();
    void print();
    // Writes the standings, or the results of one tournament of the season,
    // as CSV or, for a file name ending in ".html" or ".htm", as a web page.
    void exportTable(std::optional<size_t> tournament);

private:
    QList<ledgers::Kind> chosenKinds() const;
    void fillGrid();
    void fillExportMenu();
    // Sorts by a header's column; a second click on it turns the order round.
    void sortByHeader(int column);

    ledgers::PointsRules rules_;
    ledgers::SeasonStandings season_;
    // The data of the last print, kept for as long as its preview may read it.
    std::unique_ptr<QTemporaryDir> printData_;
    QMenu *exportMenu_;
    int firstKeyColumn_ = 0; // hidden columns of each tournament's points as numbers
    int sortedColumn_ = 0;
    bool sortedDescending_ = false;
};

namespace ledgers {
inline constexpr int standingsHelpContext = 1500;
} // namespace ledgers
