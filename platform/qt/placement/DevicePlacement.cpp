// Qt offers a window's frame only once the window manager has framed the
// shown window, and positions only in layout pixels; the window manager's
// frame extents before showing and a move in device pixels are asked of X
// directly, through Qt's own connection.
#include "DevicePlacement.h"

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

template <class T> using XReply = std::unique_ptr<T, decltype(&std::free)>;

xcb_connection_t* XConnection() {
  const auto* X11 =
      qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return X11 ? X11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* Connection, const char* Name) {
  const XReply<xcb_intern_atom_reply_t> Reply(
      xcb_intern_atom_reply(
          Connection,
          xcb_intern_atom(Connection, 0, static_cast<uint16_t>(std::strlen(Name)), Name), nullptr),
      &std::free);
  return Reply ? Reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The values of a 32-bit property, empty when it is not set.
std::vector<uint32_t> Property(xcb_connection_t* Connection, xcb_window_t Window, xcb_atom_t Name,
                               xcb_atom_t Type) {
  const XReply<xcb_get_property_reply_t> Reply(
      xcb_get_property_reply(Connection,
                             xcb_get_property(Connection, 0, Window, Name, Type, 0, 4096), nullptr),
      &std::free);
  if (!Reply || Reply->format != 32) {
    return {};
  }
  const auto* Values = static_cast<const uint32_t*>(xcb_get_property_value(Reply.get()));
  return {Values, Values + xcb_get_property_value_length(Reply.get()) / 4};
}

xcb_window_t RootOf(xcb_connection_t* Connection, xcb_window_t Window) {
  const XReply<xcb_query_tree_reply_t> Reply(
      xcb_query_tree_reply(Connection, xcb_query_tree(Connection, Window), nullptr), &std::free);
  return Reply ? Reply->root : xcb_window_t{XCB_WINDOW_NONE};
}

bool Supports(xcb_connection_t* Connection, xcb_window_t Root, xcb_atom_t Feature) {
  const std::vector<uint32_t> Supported =
      Property(Connection, Root, Atom(Connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
  return std::find(Supported.begin(), Supported.end(), Feature) != Supported.end();
}

void SendToRoot(xcb_connection_t* Connection, xcb_window_t Root, xcb_window_t Window,
                xcb_atom_t Type, const std::array<uint32_t, 5>& Data) {
  xcb_client_message_event_t Message{};
  Message.response_type = XCB_CLIENT_MESSAGE;
  Message.format = 32;
  Message.window = Window;
  Message.type = Type;
  std::copy(Data.begin(), Data.end(), Message.data.data32);
  xcb_send_event(Connection, 0, Root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&Message));
  xcb_flush(Connection);
}

// Puts the window itself (not its frame) at a place in device pixels: through
// the window manager, where there is one, with the place meant as the
// window's own (static gravity); else straight.
void PlaceClient(xcb_window_t Window, QPoint Client) {
  xcb_connection_t* Connection = XConnection();
  const xcb_window_t Root = Connection ? RootOf(Connection, Window) : xcb_window_t{XCB_WINDOW_NONE};
  if (Root == XCB_WINDOW_NONE) {
    return;
  }
  const xcb_atom_t MoveResize = Atom(Connection, "_NET_MOVERESIZE_WINDOW");
  if (Supports(Connection, Root, MoveResize)) {
    constexpr uint32_t StaticGravity = 10, WithX = 1U << 8, WithY = 1U << 9,
                       FromApplication = 1U << 12;
    SendToRoot(Connection, Root, Window, MoveResize,
               {StaticGravity | WithX | WithY | FromApplication, static_cast<uint32_t>(Client.x()),
                static_cast<uint32_t>(Client.y()), 0, 0});
    return;
  }
  const std::array<uint32_t, 2> Place{static_cast<uint32_t>(Client.x()),
                                      static_cast<uint32_t>(Client.y())};
  xcb_configure_window(Connection, Window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, Place.data());
  xcb_flush(Connection);
}

// The X monitor whose top left corner is at the given place, in device
// pixels; none where X names no such monitor.
std::optional<QRect> XMonitorAt(QPoint Corner) {
  xcb_connection_t* Connection = XConnection();
  if (!Connection) {
    return std::nullopt;
  }
  // A request of an extension the server lacks would end the connection;
  // monitors came with RandR 1.5.
  const xcb_query_extension_reply_t* RandR = xcb_get_extension_data(Connection, &xcb_randr_id);
  if (!RandR || !RandR->present) {
    return std::nullopt;
  }
  xcb_generic_error_t* Error = nullptr;
  const XReply<xcb_randr_query_version_reply_t> Version(
      xcb_randr_query_version_reply(Connection, xcb_randr_query_version(Connection, 1, 5), &Error),
      &std::free);
  std::free(Error);
  if (!Version || Version->major_version < 1 ||
      (Version->major_version == 1 && Version->minor_version < 5)) {
    return std::nullopt;
  }
  const xcb_window_t Root = xcb_setup_roots_iterator(xcb_get_setup(Connection)).data->root;
  Error = nullptr;
  const XReply<xcb_randr_get_monitors_reply_t> Reply(
      xcb_randr_get_monitors_reply(Connection, xcb_randr_get_monitors(Connection, Root, 1), &Error),
      &std::free);
  std::free(Error);
  if (!Reply) {
    return std::nullopt;
  }
  for (auto Monitor = xcb_randr_get_monitors_monitors_iterator(Reply.get()); Monitor.rem;
       xcb_randr_monitor_info_next(&Monitor)) {
    const QRect Area(Monitor.data->x, Monitor.data->y, Monitor.data->width, Monitor.data->height);
    if (Area.topLeft() == Corner) {
      return Area;
    }
  }
  return std::nullopt;
}

// The extents the window manager has set on the window, if it has.
std::optional<QMargins> ExtentsSet(xcb_connection_t* Connection, xcb_window_t Window) {
  const std::vector<uint32_t> Values =
      Property(Connection, Window, Atom(Connection, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
  if (Values.size() != 4) {
    return std::nullopt;
  }
  return QMargins(static_cast<int>(Values[0]), static_cast<int>(Values[2]),
                  static_cast<int>(Values[1]), static_cast<int>(Values[3]));
}

// The window's own X window, made now if it is yet to be made. On a window
// with a parent, such as a dialog, Qt would make every control of the parent
// a window of its own as well; the X server then shows the parent's last
// pointer (a text box's I-beam) over all of them, whatever Qt sets later.
xcb_window_t MadeWindowId(QWidget& Window) {
  const bool Before = QCoreApplication::testAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
  QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, true);
  const WId Id = Window.winId();
  QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, Before);
  return static_cast<xcb_window_t>(Id);
}

// The frame the window manager has said it will draw around the window, in
// device pixels; none for a frameless window, off X, or where it has not
// said yet. Where it has not, it is asked. Nothing waits for the answer, a
// change of the property, which the placement takes up once the window is on
// the screen (the window manager answers before it maps the window); one
// that never answers leaves the window placed as one without a frame.
QMargins KnownExtents(QWidget& Window) {
  xcb_connection_t* Connection = XConnection();
  if (!Connection || Window.windowFlags().testFlag(Qt::FramelessWindowHint)) {
    return {};
  }
  const xcb_window_t Id = MadeWindowId(Window);
  if (const std::optional<QMargins> Extents = ExtentsSet(Connection, Id)) {
    return *Extents;
  }
  const xcb_window_t Root = RootOf(Connection, Id);
  const xcb_atom_t Request = Atom(Connection, "_NET_REQUEST_FRAME_EXTENTS");
  if (Root != XCB_WINDOW_NONE && Supports(Connection, Root, Request)) {
    SendToRoot(Connection, Root, Id, Request, {});
  }
  return {};
}

// Where the rule puts the top left corner of a frame of the given size.
QPoint FrameCorner(const QRect& Area, QSize Frame, int VerticalShare) {
  return Area.topLeft() + QPoint(std::max(0, (Area.width() - Frame.width()) / 2),
                                 std::max(0, (Area.height() - Frame.height()) / VerticalShare));
}

// Keeps a shown window's frame where the rule puts it, in device pixels,
// from the frame the window manager actually draws: when the window is
// first on the screen, and again whenever the window manager changes the
// frame (a title bar redrawn for another scale) while the window still
// stands where it was put. A window the user has moved is left alone.
class TFramePlacement : public QObject, public QAbstractNativeEventFilter {
public:
  TFramePlacement(QWindow* Window, QRect Area, int VerticalShare, QMargins Announced, bool Framed)
      : QObject(Window), Window(Window), Id(static_cast<xcb_window_t>(Window->winId())), Area(Area),
        VerticalShare(VerticalShare), Announced(Announced), Framed(Framed) {
    if (xcb_connection_t* Connection = XConnection()) {
      ExtentsAtom = Atom(Connection, "_NET_FRAME_EXTENTS");
    }
    Window->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~TFramePlacement() override {
    if (QCoreApplication* Application = QCoreApplication::instance()) {
      Application->removeNativeEventFilter(this);
    }
  }
  TFramePlacement(const TFramePlacement&) = delete;
  TFramePlacement& operator=(const TFramePlacement&) = delete;

  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Watched == Window && Event->type() == QEvent::Expose && Window->isExposed() && !Placed) {
      Placed = true;
      Place();
    }
    return false;
  }

  bool nativeEventFilter(const QByteArray& Type, void* Message, qintptr*) override {
    if (!Placed || Type != "xcb_generic_event_t") {
      return false;
    }
    const auto* Event = static_cast<const xcb_generic_event_t*>(Message);
    if ((Event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
      return false;
    }
    const auto* Change = static_cast<const xcb_property_notify_event_t*>(Message);
    if (Change->window == Id && Change->atom == ExtentsAtom && StandsWherePut()) {
      Place();
    }
    return false;
  }

private:
  void Place() {
    xcb_connection_t* Connection = XConnection();
    if (!Connection) {
      return;
    }
    const XReply<xcb_get_geometry_reply_t> Geometry(
        xcb_get_geometry_reply(Connection, xcb_get_geometry(Connection, Id), nullptr), &std::free);
    if (!Geometry) {
      return;
    }
    const QMargins Extents = Framed ? ExtentsSet(Connection, Id).value_or(Announced) : QMargins();
    const QSize Frame = QSize(Geometry->width, Geometry->height).grownBy(Extents);
    Put = FrameCorner(Area, Frame, VerticalShare) + QPoint(Extents.left(), Extents.top());
    PlaceClient(Id, Put);
  }

  // Whether the window itself stands where it was last put (or is still on
  // its way there), as far as X tells.
  bool StandsWherePut() const {
    xcb_connection_t* Connection = XConnection();
    const xcb_window_t Root = Connection ? RootOf(Connection, Id) : xcb_window_t{XCB_WINDOW_NONE};
    if (Root == XCB_WINDOW_NONE) {
      return false;
    }
    const XReply<xcb_translate_coordinates_reply_t> Reply(
        xcb_translate_coordinates_reply(
            Connection, xcb_translate_coordinates(Connection, Id, Root, 0, 0), nullptr),
        &std::free);
    return Reply && QPoint(Reply->dst_x, Reply->dst_y) == Put;
  }

  QPointer<QWindow> Window;
  xcb_window_t Id;
  QRect Area;
  int VerticalShare;
  QMargins Announced;
  bool Framed;
  xcb_atom_t ExtentsAtom = XCB_ATOM_NONE;
  bool Placed = false;
  QPoint Put;
};

// The screen's whole area in device pixels.
QRect DeviceGeometry(const QScreen& Screen) {
  // A screen's corner stands where it does in layout and device pixels
  // alike; its size Qt gives only in layout pixels, rounded (2560 device
  // pixels at 150% are 1707 layout pixels, which make 2561), so X is asked.
  const QRect Area = Screen.geometry();
  return XMonitorAt(Area.topLeft())
      .value_or(QRect(Area.topLeft(), (QSizeF(Area.size()) * Screen.devicePixelRatio()).toSize()));
}

} // namespace

void PlaceFrameOnScreen(QWidget& Window, const QScreen& Screen, int VerticalShare) {
  const QRect Area = DeviceGeometry(Screen);
  const QMargins Announced = KnownExtents(Window);
  const QSize Size = (QSizeF(Window.size()) * Window.devicePixelRatioF()).toSize();
  const QPoint Corner = FrameCorner(Area, Size.grownBy(Announced), VerticalShare);
  // As near as layout pixels allow, so that Qt keeps the window there. Qt
  // places the frame of a window it has yet to make, and the window itself
  // once it is made.
  const QPoint Client = Corner + QPoint(Announced.left(), Announced.top());
  const qreal Ratio = Screen.devicePixelRatio();
  const QPoint ScreenCorner = Screen.geometry().topLeft();
  const QPoint Target = Window.testAttribute(Qt::WA_WState_Created) ? Client : Corner;
  const QPointF FromCorner = QPointF(Target - ScreenCorner) / Ratio;
  Window.move(ScreenCorner + QPoint(static_cast<int>(std::floor(FromCorner.x())),
                                    static_cast<int>(std::floor(FromCorner.y()))));
  if (!XConnection()) {
    return;
  }
  MadeWindowId(Window);
  // Qt moves the window again while it shows it, the window manager reads a
  // place asked for before the window is shown by rules of its own, and the
  // frame it draws may not be the one it announced; so the exact place is
  // asked for once the window is on the screen.
  new TFramePlacement(Window.windowHandle(), Area, VerticalShare, Announced,
                      !Window.windowFlags().testFlag(Qt::FramelessWindowHint));
}
