#pragma once

#include <QString>
#include <functional>

namespace report {

// The name and address printed at the head of every report. The program says
// where they come from; the report engine knows no table of its own.
struct Letterhead {
    QString name;
    QString address;
    QString city;
};

using LetterheadSource = std::function<Letterhead()>;

} // namespace report
