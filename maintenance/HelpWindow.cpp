/*
 * Shows help topics in a browser window with Contents and Back buttons, and opens that window for
 * the help service. HelpService reads the help file again on every request. It shows a message
 * when the file can not be read, or when it holds neither the asked topic nor the contents topic.
 * Otherwise it gives the shown window a copy of the parsed file and falls back to the contents
 * topic. HelpWindow keeps the topics it has shown as a history, and Back returns along it.
 */
#include "HelpWindow.h"

#include "HelpService.h"

#include "services/Forms.h"
#include "services/ProgramFolder.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace maintenance {

HelpWindow::HelpWindow(QWidget *parent)
    : QWidget(parent, Qt::Window), text_(new QTextBrowser(this)),
      contents_(new QPushButton(tr("&Contents"), this)), back_(new QPushButton(tr("&Back"), this)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("Creelbook Help"));
    text_->setObjectName(QStringLiteral("txtTopic"));
    // Links are handled by the anchorClicked handler, so topic: links switch topics and other
    // links do nothing.
    text_->setOpenLinks(false);
    text_->setAccessibleName(tr("Help topic"));
    contents_->setObjectName(QStringLiteral("cmdContents"));
    back_->setObjectName(QStringLiteral("cmdBack"));
    back_->setEnabled(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(contents_);
    buttons->addWidget(back_);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(text_);
    resize(560, 520);

    connect(contents_, &QPushButton::clicked, this, [this] { showTopic(HelpFile::contentsTopic); });
    connect(back_, &QPushButton::clicked, this, [this] {
        // The current topic is the last history entry. It is dropped, and the previous one is
        // taken off as well, because showTopic appends it again. With history 1, 5, 9, Back shows
        // 5 and leaves 1, 5.
        if (history_.size() < 2)
            return;
        history_.removeLast();
        const int previous = history_.takeLast();
        showTopic(previous);
    });
    connect(text_, &QTextBrowser::anchorClicked, this, [this](const QUrl &link) {
        // A link such as topic:120 gives the path "120"; a path that is not a number gives topic
        // 0.
        if (link.scheme() == QLatin1String("topic"))
            showTopic(link.path().toInt());
    });
}

bool HelpWindow::showTopic(int context) {
    const HelpFile::Topic *topic = help_.topic(context);
    if (!topic)
        return false;
    // An unknown topic returns before the history changes, so the history holds only topics that
    // were shown.
    current_ = context;
    history_ << context;
    back_->setEnabled(history_.size() > 1);
    setWindowTitle(tr("Creelbook Help - %1").arg(topic->title));
    // The title is escaped for the heading, while the topic's text goes in as HTML as it stands.
    text_->setHtml(QStringLiteral("<h2>%1</h2>").arg(topic->title.toHtmlEscaped()) + topic->html);
    return true;
}

QString helpFilePath() {
    return platform::programPath(QStringLiteral("C:\\Program Files\\Creelbook\\Kelso.hlp"));
}

void HelpService::showContents() {
    showTopic(HelpFile::contentsTopic);
}

void HelpService::showTopic(int context) {
    using platform::services;
    // The file is read on each call, so a replaced help file is seen at once.
    const auto help = HelpFile::read(path_);
    if (!help) {
        services().prompter->message(
            platform::Icon::Exclamation,
            QStringLiteral("The help file \"%1\" can not be read.").arg(path_));
        return;
    }
    // A missing topic alone is no error, because the contents topic stands in for it below.
    if (!help->topic(context) && !help->topic(HelpFile::contentsTopic)) {
        services().prompter->message(
            platform::Icon::Exclamation,
            QStringLiteral("The help file \"%1\" holds no help topics: it is damaged. Delete it, "
                           "and the next start of Creelbook puts back the installed one.")
                .arg(path_));
        return;
    }
    // The window gets its own copy of the parsed file, so it keeps working if the file changes
    // later.
    auto *window = platform::Forms::show<HelpWindow>();
    window->setHelpFile(*help);
    if (!window->showTopic(context))
        window->showTopic(HelpFile::contentsTopic);
}

} // namespace maintenance
