/*
 * Gives a window its handlers, keys, file drops and first placement. Key actions, posted actions
 * and drops reach the program through RunHandlerOf, which passes them to the form's runner if it
 * has one. A drag is decoded as it enters and kept in Dragged for the moves that follow; a drop
 * decodes its data afresh. Layout and centring happen at the first showing, so SetScreenCenter has
 * no effect after it.
 */
#include "Form.h"

#include "Align.h"
#include "DevicePlacement.h"
#include "DroppedFileNames.h"
#include "ToolkitKeys.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>

void TWindowKey::SetEnabled(bool Enabled) {
  Shortcut.setEnabled(Enabled);
}

TForm::TForm() : QWidget(nullptr, Qt::Window) {
  setPalette(SystemPalette());
  setAutoFillBackground(true);
}

TForm::~TForm() = default;

void TForm::SetProgramIcon() {
  setWindowIcon(QIcon(QStringLiteral(":/icons/velisto-32.png")));
}

// Qt links two widgets at a time, so A, B, C becomes A to B, then B to C; fewer than two controls
// link nothing.
void TForm::SetTabOrder(std::initializer_list<QWidget*> Controls) {
  QWidget* Before = nullptr;
  for (QWidget* Control : Controls) {
    if (Before) {
      setTabOrder(Before, Control);
    }
    Before = Control;
  }
}

TWindowKey* TForm::AddWindowKey(const TKeys& Keys, std::function<void()> Action) {
  auto* Shortcut = new QShortcut(SequenceOf(Keys), this);
  connect(Shortcut, &QShortcut::activated, this,
          [this, Action = std::move(Action)] { RunHandlerOf(*this, Action); });
  // The vector holds pointers, so the key returned stays valid when later keys make it grow. The
  // shortcut itself is the form's child.
  return WindowKeys.emplace_back(std::make_unique<TWindowKey>(*Shortcut)).get();
}

void TForm::Post(std::function<void()> Action) {
  // The form as receiver chooses the thread and drops the call once destroyed; queueing makes even
  // a call from that thread wait for the event loop.
  QMetaObject::invokeMethod(
      this, [this, Action = std::move(Action)] { RunHandlerOf(*this, Action); },
      Qt::QueuedConnection);
}

void TForm::BeginBusy() {
  // Qt stacks override cursors, so each BeginBusy needs its own EndBusy.
  QGuiApplication::setOverrideCursor(Qt::BusyCursor);
}

void TForm::EndBusy() {
  QGuiApplication::restoreOverrideCursor();
}

bool TForm::IsUnder(const TPoint& At, const QWidget& Control) const {
  // childAt gives the innermost visible child, hence the ancestor test; it is null over the form's
  // bare surface.
  const QWidget* Under = childAt(At);
  return Under && (Under == &Control || Control.isAncestorOf(Under));
}

std::optional<std::vector<std::string>> TForm::OfferedFiles(const QMimeData* Data) {
  const QString UriList = QStringLiteral("text/uri-list");
  if (!Data || !Data->hasFormat(UriList)) {
    return std::nullopt;
  }
  std::optional<std::vector<std::string>> Files =
      DroppedFileNames(Data->data(UriList).toStdString());
  if (!Files || !FormDragOver(*Files)) {
    return std::nullopt;
  }
  return Files;
}

namespace {

bool AcceptAsCopy(QDropEvent& Event) {
  if (!(Event.possibleActions() & Qt::CopyAction)) {
    Event.ignore();
    return false;
  }
  // The action proposed may be a move, so copy is set by name before accepting.
  Event.setDropAction(Qt::CopyAction);
  Event.accept();
  return true;
}

} // namespace

void TForm::dragEnterEvent(QDragEnterEvent* Event) {
  Dragged = OfferedFiles(Event->mimeData());
  if (!Dragged) {
    Event->ignore();
    return;
  }
  AcceptAsCopy(*Event);
}

// What the form took as the drag entered it may refuse since (a Compare
// started meanwhile).
void TForm::dragMoveEvent(QDragMoveEvent* Event) {
  if (!Dragged || !FormDragOver(*Dragged)) {
    Event->ignore();
    return;
  }
  AcceptAsCopy(*Event);
}

void TForm::dragLeaveEvent(QDragLeaveEvent* Event) {
  Dragged.reset();
  Event->accept();
}

void TForm::dropEvent(QDropEvent* Event) {
  // Qt sends no leave event after a drop, so the drag's files are forgotten here.
  Dragged.reset();
  const std::optional<std::vector<std::string>> Files = OfferedFiles(Event->mimeData());
  if (!Files) {
    Event->ignore();
    return;
  }
  if (AcceptAsCopy(*Event)) {
    const QPoint At = Event->position().toPoint();
    RunHandlerOf(*this, [&] { FilesDropped(*Files, At); });
  }
}

void TForm::setVisible(bool Visible) {
  if (Visible && !ShownBefore) {
    // Later showings skip this, so a window hidden and shown again stays where the user moved it.
    ShownBefore = true;
    AlignControls(*this);
    if (ScreenCenter) {
      PlaceOnScreen();
    }
  }
  QWidget::setVisible(Visible);
}

// Qt leaves a new window's place to the window manager, which need not centre it.
void TForm::PlaceOnScreen() {
  if (const QScreen* Screen = QGuiApplication::primaryScreen()) {
    // 2 leaves half of the free height above the window, as the open-file dialog's 3 leaves a
    // third.
    PlaceFrameOnScreen(*this, *Screen, 2);
  }
}

Qt::LayoutDirection ToolkitDirectionOf(const QWidget& Control) {
  const auto* Form = dynamic_cast<const TForm*>(Control.window());
  return Form && Form->ToolkitDirection ? Form->ToolkitDirection()
                                        : QGuiApplication::layoutDirection();
}

void RunHandlerOf(const QWidget& Control, const std::function<void()>& Handler) {
  // window() stops at the nearest top-level widget, so a control in a plain dialog the form owns
  // finds no form, and its handler runs directly.
  const auto* Form = dynamic_cast<const TForm*>(Control.window());
  if (Form && Form->HandlerRunner) {
    Form->HandlerRunner(Handler);
  } else {
    Handler();
  }
}
