// The About box: dialog 100 from its template, and the ways to end it.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "framework/core/command_ids.h"
#include "framework/window/dialog.h"
#include "framework/window/icons.h"
#include "res/resource.h"
#include "tests/shell/shell_fixture.h"

TEST_F(ShellTest, AboutBoxShowsIconNameVersionAndOk) {
    ASSERT_TRUE(Start());
    bool seen = false;
    WhenModal([&](QWidget* modal) {
        seen = true;
        auto* dialog = qobject_cast<QDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle().toStdString(), "关于 " PROGRAM_NAME);
        EXPECT_EQ(dialog->parentWidget(), Window());
        // Dialog units follow the template's font: 235 x 55 units, controls where they say.
        const DialogUnits du = DialogUnitsOf(dialog->font());
        EXPECT_EQ(dialog->font().pointSize(), 9);
        EXPECT_EQ(dialog->size(), QSize(du.X(235), du.Y(55)));

        const QList<QLabel*> labels = dialog->findChildren<QLabel*>();
        ASSERT_EQ(labels.size(), 2);
        const QLabel* icon = labels[0]->pixmap().isNull() ? labels[1] : labels[0];
        const QLabel* text = icon == labels[0] ? labels[1] : labels[0];
        EXPECT_EQ(icon->pos(), QPoint(du.X(11), du.Y(17)));
        EXPECT_EQ(icon->pixmap().toImage(), fw::LoadIcon(128).toImage());
        EXPECT_EQ(text->text().toStdString(), PROGRAM_NAME " 1.0 版");
        EXPECT_EQ(text->geometry(), QRect(du.X(40), du.Y(10), du.X(119), du.Y(8)));

        auto* ok = dialog->findChild<QPushButton*>();
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text().toStdString(), "确定");
        EXPECT_TRUE(ok->isDefault());
        EXPECT_EQ(ok->geometry(), QRect(du.X(178), du.Y(7), du.X(50), du.Y(14)));
        ok->click();
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_TRUE(Frame()->OnCommand(ID_APP_ABOUT));
    EXPECT_TRUE(seen);
}

TEST_F(ShellTest, AboutBoxEndsWithEnterEscapeOrTheCloseBox) {
    ASSERT_TRUE(Start());
    const std::pair<const char*, std::function<void(QDialog*)>> ways[] = {
        {"Enter", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Return); }},
        {"Esc", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }},
        {"close box", [](QDialog* d) { d->close(); }},
    };
    for (const auto& [name, end] : ways) {
        CDialog about(IDD_ABOUTBOX);
        bool ended = false;
        // The init-capture copies the function, since a structured binding cannot be captured
        // implicitly before C++20.
        WhenModal([&, end = end](QWidget* modal) {
            auto* dialog = qobject_cast<QDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            end(dialog);
            ended = !dialog->isVisible();
        });
        const int result = about.DoModal();
        EXPECT_TRUE(ended) << name;
        EXPECT_EQ(result, std::string(name) == "Enter" ? IDOK : static_cast<int>(IDCANCEL)) << name;
    }
}
