// The window by keyboard alone: the keys that open the selection in the first
// path box, the buttons' shortcuts, a focus that shows only once a key has
// been pressed, and the boxes' menu, which only reads.
#include "WindowFixture.h"

#include "Application.h"
#include "Colors.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {

struct KeyCase {
  const char* Name;
  const char* Box;
  Qt::Key Key;
  Qt::KeyboardModifiers Shift;
  bool Opens;
};

class SelectionKeyTest : public WindowFixture, public testing::WithParamInterface<KeyCase> {};

TEST_P(SelectionKeyTest, OpensTheSelectionOnlyInTheFirstPathBox) {
  const KeyCase& Case = GetParam();
  TRichEdit* Box = fmMain->findChild<TRichEdit*>(Case.Box);
  ASSERT_NE(Box, nullptr);
  Box->setFocus();
  if (Case.Opens) {
    AnswerDialog({std::nullopt});
  }

  QTest::keyClick(Box, Case.Key, Case.Shift);

  EXPECT_EQ(DialogsShown.size(), Case.Opens ? 1u : 0u);
  EXPECT_EQ(QApplication::focusWidget(), Box);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SelectionKeyTest,
    testing::Values(KeyCase{"Return", "RichEdit1", Qt::Key_Return, Qt::NoModifier, true},
                    KeyCase{"KeypadEnter", "RichEdit1", Qt::Key_Enter, Qt::KeypadModifier, true},
                    KeyCase{"Space", "RichEdit1", Qt::Key_Space, Qt::NoModifier, true},
                    KeyCase{"AltDown", "RichEdit1", Qt::Key_Down, Qt::AltModifier, true},
                    KeyCase{"Down", "RichEdit1", Qt::Key_Down, Qt::NoModifier, false},
                    KeyCase{"ShiftReturn", "RichEdit1", Qt::Key_Return, Qt::ShiftModifier, false},
                    KeyCase{"Letter", "RichEdit1", Qt::Key_A, Qt::NoModifier, false},
                    KeyCase{"ReturnInSecondBox", "RichEdit2", Qt::Key_Return, Qt::NoModifier,
                            false},
                    KeyCase{"SpaceInDigestBox", "RichEdit3", Qt::Key_Space, Qt::NoModifier, false}),
    [](const testing::TestParamInfo<KeyCase>& Info) { return Info.param.Name; });

// Whether a box shows the focus frame: its corner is drawn in the text's
// colour instead of its own.
bool ShowsFocus(TRichEdit& Box) {
  const QImage Painted = Box.viewport()->grab().toImage();
  return Painted.pixelColor(0, 0) == clWindowText &&
         Painted.pixelColor(Painted.width() - 2, Painted.height() - 2) == clWindowText;
}

// A key chosen by a screen-reader user reaches the button as a click does.
class KeyboardFixture : public WindowFixture {
protected:
  void SetUp() override {
    WindowFixture::SetUp();
    fmMain->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fmMain));
  }

  // The shortcut presses the button for a moment before it clicks.
  static bool WaitForVerdict() {
    return QTest::qWaitFor([] { return fmMain->Label1->isVisible(); }, 5000);
  }
};

struct CompareKeyCase {
  const char* Name;
  const char* Box;
  Qt::Key Key;
  Qt::KeyboardModifiers Shift;
};

class CompareKeyTest : public KeyboardFixture,
                       public testing::WithParamInterface<CompareKeyCase> {};

// The key is the keyboard's use as much as any other: the box shows the
// focus after it, though the mouse was used last.
TEST_P(CompareKeyTest, ComparesFromAnyBoxAndShowsTheFocusThere) {
  const CompareKeyCase& Case = GetParam();
  const std::string Abc = MakeFile("abc.txt", AbcContent);
  fmMain->RichEdit1->SetText(Abc);
  fmMain->RichEdit2->SetText(Abc);
  TRichEdit* Box = fmMain->findChild<TRichEdit*>(Case.Box);
  ASSERT_NE(Box, nullptr);
  QTest::keyClick(fmMain->RichEdit1, Qt::Key_Right);
  QTest::mouseClick(fmMain->RichEdit2->viewport(), Qt::LeftButton);
  Box->setFocus();
  ASSERT_FALSE(ShowsFocus(*Box));

  QTest::keyClick(Box, Case.Key, Case.Shift);

  ASSERT_TRUE(WaitForVerdict());
  EXPECT_EQ(fmMain->Label1->Caption(), "Match!");
  EXPECT_EQ(Unwrapped(*fmMain->RichEdit3), AbcDigest);
  EXPECT_TRUE(DialogsShown.empty());
  EXPECT_EQ(QApplication::focusWidget(), Box);
  EXPECT_TRUE(ShowsFocus(*Box));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CompareKeyTest,
    testing::Values(CompareKeyCase{"FirstPath", "RichEdit1", Qt::Key_Return, Qt::ControlModifier},
                    CompareKeyCase{"SecondPath", "RichEdit2", Qt::Key_Return, Qt::ControlModifier},
                    CompareKeyCase{"FirstDigest", "RichEdit3", Qt::Key_Return, Qt::ControlModifier},
                    CompareKeyCase{"SecondDigestKeypad", "RichEdit4", Qt::Key_Enter,
                                   Qt::ControlModifier | Qt::KeypadModifier}),
    [](const testing::TestParamInfo<CompareKeyCase>& Info) { return Info.param.Name; });

// With the first path box empty the key runs the selection first, as a click
// does, and the focus comes back to where it was.
TEST_F(KeyboardFixture, CompareKeyWithNoPathSelectsFirst) {
  const std::string Abc = MakeFile("abc.txt", AbcContent);
  AnswerDialog({Abc, Abc});
  fmMain->RichEdit4->setFocus();

  QTest::keyClick(fmMain->RichEdit4, Qt::Key_Return, Qt::ControlModifier);

  ASSERT_TRUE(WaitForVerdict());
  EXPECT_EQ(DialogsShown.size(), 2u);
  EXPECT_EQ(fmMain->Label1->Caption(), "Match!");
  EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() == fmMain->RichEdit4; }));
}

// The window tests of this file, under its name.
using KeyboardTest = WindowFixture;

TEST_F(KeyboardTest, ButtonsAnnounceTheirShortcuts) {
  for (const auto& [Button, Keys] : {std::pair{fmMain->SpeedButton1, "Ctrl+Return"},
                                     std::pair{fmMain->SpeedButton2, "Ctrl+Q"}}) {
    QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(Button);
    ASSERT_NE(Interface, nullptr);
    QAccessibleActionInterface* Actions = Interface->actionInterface();
    ASSERT_NE(Actions, nullptr);
    EXPECT_EQ(Actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
              QStringList{Keys})
        << Button->text().toStdString();
    EXPECT_EQ(Button->focusPolicy(), Qt::NoFocus);
  }
}

// Each key ends the program as "Exit" does, which ends the event loop for
// the rest of the process: one key to a run (tests/app/CMakeLists.txt).
class ExitKeyTest : public KeyboardFixture, public testing::WithParamInterface<Qt::Key> {};

TEST_P(ExitKeyTest, LikeExitEndsTheEventLoop) {
  ASSERT_FALSE(Application->Terminated());
  const Qt::Key Key = GetParam();
  QTimer::singleShot(0, [Key] { QTest::keyClick(fmMain->RichEdit1, Key, Qt::ControlModifier); });
  Application->Run();
  EXPECT_TRUE(Application->Terminated());
}

INSTANTIATE_TEST_SUITE_P(Keys, ExitKeyTest, testing::Values(Qt::Key_Q, Qt::Key_W),
                         [](const testing::TestParamInfo<Qt::Key>& Info) {
                           return Info.param == Qt::Key_Q ? "CtrlQ" : "CtrlW";
                         });

// Only after a key, and only in the box that has the focus; the mouse
// hides it again, and a window used by the mouse alone never shows it.
TEST_F(KeyboardFixture, FocusShowsOnlyWhileTheKeyboardIsUsed) {
  TRichEdit* Boxes[] = {fmMain->RichEdit1, fmMain->RichEdit2, fmMain->RichEdit3, fmMain->RichEdit4};
  const auto Shown = [&] {
    std::vector<TRichEdit*> Showing;
    for (TRichEdit* Box : Boxes) {
      if (ShowsFocus(*Box)) {
        Showing.push_back(Box);
      }
    }
    return Showing;
  };
  ASSERT_EQ(QApplication::focusWidget(), fmMain->RichEdit1);
  EXPECT_TRUE(Shown().empty()) << "at rest";

  QTest::mouseClick(fmMain->RichEdit2->viewport(), Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), fmMain->RichEdit2);
  EXPECT_TRUE(Shown().empty()) << "after a click";

  QTest::keyClick(fmMain->RichEdit2, Qt::Key_Tab);
  EXPECT_EQ(Shown(), std::vector{fmMain->RichEdit4}) << "after Tab";
  QTest::keyClick(fmMain->RichEdit4, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Shown(), std::vector{fmMain->RichEdit2}) << "after Shift+Tab";

  QTest::mouseClick(fmMain->RichEdit3->viewport(), Qt::LeftButton);
  EXPECT_TRUE(Shown().empty()) << "after a click once the keyboard was used";

  QTest::keyClick(fmMain->RichEdit3, Qt::Key_Right);
  EXPECT_EQ(Shown(), std::vector{fmMain->RichEdit3}) << "after another key";
}

// The frame stands in the margin around the text, covering none of it.
TEST_F(KeyboardFixture, FocusFrameLeavesTheTextAsItWas) {
  fmMain->RichEdit3->SetText(AbcDigest);
  const auto Inside = [] {
    const QImage Painted = fmMain->RichEdit3->viewport()->grab().toImage();
    return Painted.copy(Painted.rect().adjusted(2, 2, -2, -2));
  };
  fmMain->RichEdit3->setFocus();
  const QImage Before = Inside();

  QTest::keyClick(fmMain->RichEdit3, Qt::Key_Right);

  ASSERT_TRUE(ShowsFocus(*fmMain->RichEdit3));
  EXPECT_EQ(Inside(), Before);
}

// A dialog of the window (the file dialog the keys opened) takes the
// window's activation for a while; the box it comes back to shows the focus
// as before. Qt's own mark of a keyboard in use is Qt's to clear while the
// window is inactive, as Qt 6.11 does: it is cleared here whatever Qt's
// version.
TEST_F(KeyboardFixture, FocusShowsAgainAfterADialogOfTheWindow) {
  QTest::keyClick(fmMain->RichEdit1, Qt::Key_Right);
  ASSERT_TRUE(ShowsFocus(*fmMain->RichEdit1));

  QDialog Dialog(fmMain);
  QTimer::singleShot(0, &Dialog, [&Dialog] {
    fmMain->setAttribute(Qt::WA_KeyboardFocusChange, false);
    Dialog.accept();
  });
  Dialog.exec();
  // The window manager gives the activation back, as the offscreen platform
  // does not.
  fmMain->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(fmMain));

  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() == fmMain->RichEdit1; }));
  EXPECT_TRUE(ShowsFocus(*fmMain->RichEdit1));
}

enum class MenuWay { Mouse, MenuKey, ShiftF10 };

struct MenuCase {
  const char* Name;
  const char* Box;
  MenuWay Way;
  bool Shows;
};

class BoxMenuTest : public KeyboardFixture, public testing::WithParamInterface<MenuCase> {
protected:
  // Opens the box's menu the given way and, once it is up, notes what it
  // offers and triggers the action named Pick; "" when no menu came up.
  QStringList UseMenu(TRichEdit& Box, const QString& Pick) {
    QStringList Offered;
    QTimer::singleShot(0, [&] {
      auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!Menu) {
        return;
      }
      for (QAction* Action : Menu->actions()) {
        const QString Text = Action->text().remove('&');
        Offered << Text + (Action->isEnabled() ? "" : " (off)");
        if (Text == Pick) {
          Action->trigger();
        }
      }
      Menu->close();
    });
    switch (GetParam().Way) {
    case MenuWay::Mouse:
    case MenuWay::MenuKey: {
      const QContextMenuEvent::Reason Reason =
          GetParam().Way == MenuWay::Mouse ? QContextMenuEvent::Mouse : QContextMenuEvent::Keyboard;
      const QPoint At = Box.viewport()->rect().center();
      QContextMenuEvent Event(Reason, At, Box.viewport()->mapToGlobal(At));
      QApplication::sendEvent(Box.viewport(), &Event);
      break;
    }
    case MenuWay::ShiftF10:
      QTest::keyClick(&Box, Qt::Key_F10, Qt::ShiftModifier);
      break;
    }
    QCoreApplication::processEvents();
    return Offered;
  }
};

TEST_P(BoxMenuTest, OffersCopyAndSelectAllOnly) {
  const MenuCase& Case = GetParam();
  TRichEdit* Box = fmMain->findChild<TRichEdit*>(Case.Box);
  ASSERT_NE(Box, nullptr);
  Box->SetText(AbcDigest);
  Box->setFocus();
  QApplication::clipboard()->clear();

  const QStringList First = UseMenu(*Box, "Select All");
  const QStringList Second = UseMenu(*Box, "Copy");

  if (!Case.Shows) {
    EXPECT_TRUE(First.isEmpty()) << First.join(", ").toStdString();
    EXPECT_TRUE(DialogsShown.empty());
    return;
  }
  EXPECT_EQ(First, (QStringList{"Copy (off)", "Select All"}));
  EXPECT_EQ(Second, (QStringList{"Copy", "Select All"}));
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), AbcDigest);
  EXPECT_EQ(Unwrapped(*Box), AbcDigest);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BoxMenuTest,
    testing::Values(MenuCase{"FirstPathByMenuKey", "RichEdit1", MenuWay::MenuKey, true},
                    MenuCase{"FirstPathByShiftF10", "RichEdit1", MenuWay::ShiftF10, true},
                    // A press of any button there opens the selection instead.
                    MenuCase{"FirstPathByMouse", "RichEdit1", MenuWay::Mouse, false},
                    MenuCase{"SecondPathByMouse", "RichEdit2", MenuWay::Mouse, true},
                    MenuCase{"FirstDigestByMouse", "RichEdit3", MenuWay::Mouse, true},
                    MenuCase{"SecondDigestByShiftF10", "RichEdit4", MenuWay::ShiftF10, true}),
    [](const testing::TestParamInfo<MenuCase>& Info) { return Info.param.Name; });

} // namespace
