#pragma once

#include <pathwell/propertybag.h>

#include <QByteArray>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <optional>

class QSpinBox;

namespace PathwellControls {

class Listbar;
class PropertyPageFrame;

// The designer program's window: a live Listbar at its saved size, with its property pages
// beside it, saved back into the file it came from.
class DesignerWindow : public QMainWindow {
    Q_OBJECT

public:
    // Reads a saved design. A file that does not exist gives an empty bag: a design to be made
    // from scratch, which starts as a newly placed control; a file that cannot be read, or does not
    // hold one whole property bag stream, gives nullopt and the reason.
    static std::optional<PropertyBag> readDesign(const QString &fileName, QString *error);

    DesignerWindow(const QString &fileName, const PropertyBag &saved, QWidget *parent = nullptr);
    ~DesignerWindow() override;

    Listbar *control() const { return m_control; }
    // Replaces the file only once the whole stream is written; tells the user when it cannot.
    bool save();
    void showPropertyPages();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    PropertyBag currentDesign();
    void updateTitle();

    QString m_fileName;
    Listbar *m_control = nullptr;
    QSpinBox *m_width = nullptr;
    QSpinBox *m_height = nullptr;
    QPointer<PropertyPageFrame> m_pages;
    // The stream as it was loaded or last saved, to tell whether there is anything to save.
    QByteArray m_savedStream;
};

} // namespace PathwellControls
