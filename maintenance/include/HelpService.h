#pragma once

#include "services/Services.h"

namespace maintenance {

// "Kelso.hlp" in the program folder.
QString helpFilePath();

// The help service: our help window over the program's help file.
class HelpService : public platform::Help {
public:
    void setHelpFile(const QString &path) override { path_ = path; }
    void showTopic(int context) override;
    void showContents() override;

private:
    QString path_;
};

} // namespace maintenance
