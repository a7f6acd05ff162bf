/*
 * Loads the Listbar Qt Designer plugin as a shared library and checks what it offers. It gives the
 * widget's identity for forms, creates a Listbar whose propertyStream property round-trips a saved
 * design and ignores incomplete input, and adds a task-menu action that opens the property pages
 * modally. The second test gives the plugin a minimal form-editor core that holds only an
 * extension manager, which is where the plugin registers its task-menu extension.
 */
#include <pathwell/listbar.h>
#include <pathwell/propertypageframe.h>

#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionManager>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <QAction>
#include <QPluginLoader>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include "designhelpers.h"
#include "streamfixtures.h"

using namespace PathwellControls;

namespace {

QDesignerCustomWidgetInterface *loadPlugin() {
    // The loader is static, so the library is loaded once and stays loaded for every test in the
    // process.
    static QPluginLoader loader(QStringLiteral(PATHWELL_DESIGNER_PLUGIN_FILE));
    auto *plugin = qobject_cast<QDesignerCustomWidgetInterface *>(loader.instance());
    // A failed load is reported with the loader's reason, and the null return lets the caller stop
    // the test.
    EXPECT_NE(plugin, nullptr) << loader.errorString().toStdString();
    return plugin;
}

// Designer's core with no more than the extension manager a plugin registers with.
class ExtensionsOnlyCore : public QDesignerFormEditorInterface {
public:
    // The manager is parented to the core, so the core deletes it.
    ExtensionsOnlyCore() { setExtensionManager(new QExtensionManager(this)); }
};

} // namespace

TEST(DesignerPlugin, MakesAListbarThatAFormFillsThroughItsPropertyStream) {
    QDesignerCustomWidgetInterface *plugin = loadPlugin();
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->name(), "PathwellControls::Listbar");
    EXPECT_EQ(plugin->includeFile(), "pathwell/listbar.h");
    EXPECT_FALSE(plugin->isContainer());
    EXPECT_TRUE(plugin->domXml().contains(R"(class="PathwellControls::Listbar")"));

    // With no parent the created widget belongs to the test, which the unique_ptr takes over.
    std::unique_ptr<QWidget> widget(plugin->createWidget(nullptr));
    auto *control = qobject_cast<Listbar *>(widget.get());
    ASSERT_NE(control, nullptr);

    // A form sets the property as uic writes it: the stream in Base64.
    control->setProperty("propertyStream", navigationStream().toBase64());
    ASSERT_EQ(control->Groups()->Count(), 2);
    EXPECT_EQ(control->Groups()->Item(2)->Text(), "More");
    EXPECT_EQ(control->LargeImages()->ImageCount(), 9);
    Listbar copy;
    // A fresh control fed the stream read back from the property must give the same stream, so
    // reading and writing agree.
    copy.setPropertyStream(control->property("propertyStream").toByteArray());
    EXPECT_EQ(copy.propertyStream(), control->propertyStream());

    // What is not a whole stream leaves the control as it was.
    for (const QByteArray &bad : {QByteArray("not base64!"), QByteArray("k7IAAA=="),
                                  navigationStream().left(500).toBase64()}) {
        control->setPropertyStream(bad);
        EXPECT_EQ(control->Groups()->Count(), 2) << bad.left(20).toStdString();
    }
}

TEST(DesignerPlugin, TaskMenuOpensTheListbarsPropertyPages) {
    QDesignerCustomWidgetInterface *plugin = loadPlugin();
    ASSERT_NE(plugin, nullptr);
    ExtensionsOnlyCore core;
    plugin->initialize(&core);
    ASSERT_TRUE(plugin->isInitialized());

    std::unique_ptr<QWidget> widget(plugin->createWidget(nullptr));
    auto *control = qobject_cast<Listbar *>(widget.get());
    control->Groups()->Add("Menu");
    // A known geometry gives the check in the timer a fixed control area to compare the frame
    // against.
    control->setGeometry(0, 0, 100, 300);
    auto *menu = qt_extension<QDesignerTaskMenuExtension *>(core.extensionManager(), control);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->taskActions().size(), 1);
    QAction *edit = menu->preferredEditAction();
    EXPECT_EQ(edit, menu->taskActions().first());
    EXPECT_EQ(edit->text(), "Edit Property Pages...");

    QStringList tabs;
    // The frame runs modally inside trigger, so the test drives it from a zero-delay timer that
    // fires once the modal loop is running.
    QTimer::singleShot(0, [&] {
        auto *frame = qobject_cast<PropertyPageFrame *>(QApplication::activeModalWidget());
        ASSERT_NE(frame, nullptr);
        // The pages stand beside the control, which shows every change as it is made.
        const QRect controlArea(control->mapToGlobal(QPoint(0, 0)), control->size());
        EXPECT_FALSE(frame->geometry().intersects(controlArea))
            << frame->geometry().x() << "," << frame->geometry().y() << " " << frame->width() << "x"
            << frame->height();
        auto *pages = child<QTabWidget>(*frame, "tabPages");
        for (int i = 0; i < pages->count(); ++i)
            tabs.append(pages->tabText(i));
        // Adding a group on the first page and pressing OK must reach the control, which the
        // checks after trigger read.
        child<QPushButton>(*pages->widget(0), "cmdAdd")->click();
        child<QPushButton>(*frame, "cmdOK")->click();
    });
    edit->trigger();

    ASSERT_FALSE(tabs.isEmpty());
    EXPECT_EQ(tabs.first(), "Groups");
    ASSERT_EQ(control->Groups()->Count(), 2);
    EXPECT_EQ(control->Groups()->Item(2)->Text(), "New Group");
}
