/*
 * Tells whether themed drawing can be used: a non-null answer from forceThemeUsable wins, and
 * otherwise any application style not named "windows", in any case, counts.
 */
#include <pathwell/theme.h>

#include <QApplication>
#include <QStyle>

namespace PathwellControls {

namespace {

std::optional<bool> &forcedAnswer() {
    static std::optional<bool> answer;
    return answer;
}

} // namespace

bool themeUsable() {
    if (forcedAnswer())
        return *forcedAnswer();
    const QStyle *style = QApplication::style();
    return style && style->name().compare(QLatin1String("windows"), Qt::CaseInsensitive) != 0;
}

void forceThemeUsable(std::optional<bool> usable) {
    forcedAnswer() = usable;
}

} // namespace PathwellControls
