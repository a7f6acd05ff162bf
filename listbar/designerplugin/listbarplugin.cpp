/*
 * Registers the Listbar with Qt Designer. ListbarPlugin describes the widget for the widget box.
 * On its first initialize it registers a factory that gives each Listbar a ListbarTaskMenu. That
 * menu's single action opens a modal PropertyPageFrame beside the control with the pages from
 * createListbarPages. Afterwards it stores the control's propertyStream through the form's cursor,
 * so Designer can undo and save the result.
 */
#include "listbarplugin.h"

#include <pathwell/listbar.h>
#include <pathwell/listbarpages.h>
#include <pathwell/propertypageframe.h>

#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QExtensionManager>

#include <QAction>
#include <QIcon>
#include <QScreen>

#include <algorithm>

namespace PathwellControls {

namespace {

// Where the page frame goes: beside the control, so that every change can be watched as it is
// made; to its right when the screen has room, else to its left, and always on the screen.
QPoint besideControl(const QWidget &control, QSize frameSize) {
    // Pixels between the control's edge and the frame.
    constexpr int kGap = 8;
    const QRect target(control.mapToGlobal(QPoint(0, 0)), control.size());
    const QRect room = control.screen()->availableGeometry();
    // right() is inclusive: a control at x 100 that is 120 wide ends at 219, so x is 228.
    int x = target.right() + 1 + kGap;
    if (x + frameSize.width() > room.right() + 1)
        x = target.left() - kGap - frameSize.width();
    // The max keeps the upper bound at or above room.left(), so a frame wider than the screen sits
    // at its left edge.
    x = std::clamp(x, room.left(), std::max(room.left(), room.right() + 1 - frameSize.width()));
    const int y = std::clamp(target.top(), room.top(),
                             std::max(room.top(), room.bottom() + 1 - frameSize.height()));
    return {x, y};
}

} // namespace

ListbarPlugin::ListbarPlugin(QObject *parent) : QObject(parent) {}

QString ListbarPlugin::name() const {
    return QStringLiteral("PathwellControls::Listbar");
}

QString ListbarPlugin::group() const {
    return QStringLiteral("Pathwell");
}

QString ListbarPlugin::toolTip() const {
    return tr("Listbar navigation bar");
}

QString ListbarPlugin::whatsThis() const {
    return tr("A vertical navigation bar of groups, one open at a time, each with its items. "
              "Fill it through Edit Property Pages in its context menu.");
}

QString ListbarPlugin::includeFile() const {
    return QStringLiteral("pathwell/listbar.h");
}

QIcon ListbarPlugin::icon() const {
    return QIcon();
}

bool ListbarPlugin::isContainer() const {
    return false;
}

QWidget *ListbarPlugin::createWidget(QWidget *parent) {
    return new Listbar(parent);
}

bool ListbarPlugin::isInitialized() const {
    return m_initialized;
}

void ListbarPlugin::initialize(QDesignerFormEditorInterface *core) {
    // Any later call returns at once, so the factory is registered only once.
    if (m_initialized)
        return;
    m_initialized = true;
    if (QExtensionManager *manager = core->extensionManager())
        manager->registerExtensions(new ListbarTaskMenuFactory(manager),
                                    Q_TYPEID(QDesignerTaskMenuExtension));
}

QString ListbarPlugin::domXml() const {
    // A new Listbar dropped on a form starts 120 by 360 pixels at the origin.
    return QStringLiteral(R"(<ui language="c++">
 <widget class="PathwellControls::Listbar" name="Listbar1">
  <property name="geometry">
   <rect><x>0</x><y>0</y><width>120</width><height>360</height></rect>
  </property>
 </widget>
</ui>
)");
}

ListbarTaskMenu::ListbarTaskMenu(Listbar *control, QObject *parent)
    : QObject(parent), m_control(control),
      m_editAction(new QAction(tr("Edit Property Pages..."), this)) {
    connect(m_editAction, &QAction::triggered, this, &ListbarTaskMenu::editPropertyPages);
}

QAction *ListbarTaskMenu::preferredEditAction() const {
    return m_editAction;
}

QList<QAction *> ListbarTaskMenu::taskActions() const {
    return {m_editAction};
}

void ListbarTaskMenu::editPropertyPages() {
    // The QPointer reads null once the control has been deleted.
    if (!m_control)
        return;
    // The frame lives on the stack, so it and the pages it holds as tabs are destroyed when this
    // returns.
    PropertyPageFrame frame(m_control, createListbarPages(nullptr), m_control->window());
    frame.adjustSize();
    frame.move(besideControl(*m_control, frame.size()));
    // Blocks while the pages edit the control directly; the control can be deleted meanwhile,
    // hence the second check.
    frame.exec();
    // The form keeps what the pages made through the control's property, where Designer's
    // undo and saving see it.
    if (!m_control)
        return;
    // Runs after OK and Cancel alike; a control that is not on a form window gets no write-back.
    if (QDesignerFormWindowInterface *form =
            QDesignerFormWindowInterface::findFormWindow(m_control))
        form->cursor()->setWidgetProperty(m_control, QStringLiteral("propertyStream"),
                                          m_control->propertyStream());
}

QObject *ListbarTaskMenuFactory::createExtension(QObject *object, const QString &iid,
                                                 QObject *parent) const {
    // Only the task menu interface is answered.
    if (iid != Q_TYPEID(QDesignerTaskMenuExtension))
        return nullptr;
    if (auto *control = qobject_cast<Listbar *>(object))
        return new ListbarTaskMenu(control, parent);
    // Objects that are not Listbars get no task menu.
    return nullptr;
}

} // namespace PathwellControls
