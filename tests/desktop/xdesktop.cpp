// Reading and driving windows from outside, as a person and the window manager see them.
#include "xdesktop.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QSocketNotifier>
#include <QTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <poll.h>
#include <xcb/xcb.h>

namespace xdesktop {

QString Run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(10000))
        qFatal("%s %s did not finish within 10 s", qPrintable(program),
               qPrintable(arguments.join(QLatin1Char(' '))));
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

namespace {

QString Hex(unsigned long id) { return QStringLiteral("0x%1").arg(id, 0, 16); }

xcb_atom_t InternAtom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* a =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, false, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = a ? a->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(a);
    return atom;
}

int Field(const QString& text, const QString& label) {
    const QRegularExpression re(QRegularExpression::escape(label) + QStringLiteral(":\\s*(-?\\d+)"));
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace

XWindow Measure(unsigned long id) {
    XWindow w;
    const QString info = Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), Hex(id)});
    w.mapped = info.contains(QLatin1String("Map State: IsViewable"));
    w.client = QRect(Field(info, QStringLiteral("Absolute upper-left X")),
                     Field(info, QStringLiteral("Absolute upper-left Y")),
                     Field(info, QStringLiteral("Width")), Field(info, QStringLiteral("Height")));

    const QString props = Run(QStringLiteral("xprop"),
                              {QStringLiteral("-id"), Hex(id), QStringLiteral("_NET_FRAME_EXTENTS"),
                               QStringLiteral("WM_NORMAL_HINTS"), QStringLiteral("WM_STATE")});
    const auto extents = QRegularExpression(
        QStringLiteral("_NET_FRAME_EXTENTS\\(CARDINAL\\) = (\\d+), (\\d+), (\\d+), (\\d+)")).match(props);
    if (extents.hasMatch()) {
        w.framed = true;
        // left, right, top, bottom
        w.frame = QMargins(extents.captured(1).toInt(), extents.captured(3).toInt(),
                           extents.captured(2).toInt(), extents.captured(4).toInt());
    }
    const auto minimum = QRegularExpression(
        QStringLiteral("minimum size: (\\d+) by (\\d+)")).match(props);
    if (minimum.hasMatch())
        w.minimumClient = QSize(minimum.captured(1).toInt(), minimum.captured(2).toInt());
    w.iconic = props.contains(QLatin1String("window state: Iconic"));
    return w;
}

XWindow Measure(const QWidget* window) { return Measure(window->winId()); }

unsigned long ActiveWindow() {
    const QString out = Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
    const auto m = QRegularExpression(QStringLiteral("# (0x[0-9a-f]+)")).match(out);
    return m.hasMatch() ? m.captured(1).toULong(nullptr, 16) : 0;
}

QStringList AllowedActions(unsigned long id) {
    const QString out = Run(QStringLiteral("xprop"), {QStringLiteral("-id"), Hex(id), QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
    QStringList actions;
    for (const auto& m : QRegularExpression(QStringLiteral("_NET_WM_ACTION_(\\w+)")).globalMatch(out))
        actions << m.captured(1);
    return actions;
}

QList<unsigned long> TaskBarEntries(const QList<unsigned long>& windows) {
    const QString managed = Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST")});
    QList<unsigned long> entries;
    for (const auto& m : QRegularExpression(QStringLiteral("0x[0-9a-f]+")).globalMatch(managed)) {
        const unsigned long id = m.captured().toULong(nullptr, 16);
        if (!windows.contains(id))
            continue;
        const QString state = Run(QStringLiteral("xprop"), {QStringLiteral("-id"), Hex(id), QStringLiteral("_NET_WM_STATE")});
        if (!state.contains(QLatin1String("_NET_WM_STATE_SKIP_TASKBAR")))
            entries << id;
    }
    return entries;
}

Motif MotifHints(unsigned long id) {
    Motif m;
    m.text = Run(QStringLiteral("xprop"), {QStringLiteral("-id"), Hex(id), QStringLiteral("_MOTIF_WM_HINTS")}).trimmed();
    const auto v = QRegularExpression(QStringLiteral("= (0x[0-9a-f]+|\\d+), (0x[0-9a-f]+|\\d+), (0x[0-9a-f]+|\\d+)")).match(m.text);
    if (!v.hasMatch())
        return m;
    const auto number = [&v](int i) { return v.captured(i).toUInt(nullptr, 0); };
    const unsigned flags = number(1), decorations = number(3);
    // flags bit 1: decorations given; decoration bit 0 (all) turns the rest around
    if (!(flags & 2u))
        return m;
    const bool all = decorations & 1u;
    m.minimiseBox = bool(decorations & (1u << 5)) != all;
    m.maximiseBox = bool(decorations & (1u << 6)) != all;
    return m;
}

QSize ScreenSize() {
    const QString out = Run(QStringLiteral("xdpyinfo"), {});
    const auto m = QRegularExpression(QStringLiteral("dimensions:\\s+(\\d+)x(\\d+)")).match(out);
    return {m.captured(1).toInt(), m.captured(2).toInt()};
}

qreal Scale() { return QGuiApplication::primaryScreen()->devicePixelRatio(); }

QPoint Device(QPoint logical) { return (QPointF(logical) * Scale()).toPoint(); }
QSize Device(QSize logical) { return logical * Scale(); }
QPoint Logical(QPoint device) { return (QPointF(device) / Scale()).toPoint(); }
QSize Logical(QSize device) { return device / Scale(); }

namespace {

bool Near(int device, int logical) { return std::abs(device - logical * Scale()) < 1; }

// The outline metacity swoops from a window it minimises to the icon: an
// override-redirect window of its own, mapped for a quarter of a second. A
// click on it goes to metacity, not to the window below, and a person waits
// until it is gone before clicking. The watch reads the root's substructure
// on a connection of its own. It is kept to metacity: other managers map
// override-redirect windows that stay (icewm's, fluxbox's and KWin's
// frames, KWin's resize borders and tool tips), and draw no outline.
class MinimiseEffects {
public:
    static MinimiseEffects& Of() {
        static MinimiseEffects effects;
        return effects;
    }

    // Called before each minimise request: what is mapped from now on
    // counts, beside what a watch still on has seen (two minimises before a
    // click draw two outlines).
    void Watch() {
        if (Manager() != QLatin1String("metacity"))
            return;
        Read();
        if (!shown_)
            shown_.emplace();
    }

    // Waits until every window the watch saw mapped is gone again, and ends
    // the watch: a window mapped after the click, such as a tool tip, is no
    // part of the minimise.
    void WaitOver() {
        if (!shown_)
            return;
        const bool over = QTest::qWaitFor(
            [this] {
                Read();
                return shown_->isEmpty();
            },
            5000);
        if (!over)
            qWarning("clicking while the window manager still shows what it drew for a minimise");
        shown_.reset();
    }

private:
    MinimiseEffects() : c_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(c_))
            qFatal("MinimiseEffects: no connection to the X server");
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        // Checked, so that the server has taken the selection in before the
        // first minimise request goes out on another connection.
        if (xcb_generic_error_t* e =
                xcb_request_check(c_, xcb_change_window_attributes_checked(c_, screen->root, XCB_CW_EVENT_MASK, &mask)))
            qFatal("MinimiseEffects: the root's substructure cannot be watched (error %d)", e->error_code);
    }
    ~MinimiseEffects() { xcb_disconnect(c_); }
    MinimiseEffects(const MinimiseEffects&) = delete;
    MinimiseEffects& operator=(const MinimiseEffects&) = delete;

    void Read() {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
            switch (e->response_type & 0x7f) {
            case XCB_MAP_NOTIFY: {
                const auto* m = reinterpret_cast<const xcb_map_notify_event_t*>(e);
                if (shown_ && m->override_redirect && !QWidget::find(m->window))
                    shown_->insert(m->window);
                break;
            }
            case XCB_UNMAP_NOTIFY:
                if (shown_)
                    shown_->remove(reinterpret_cast<const xcb_unmap_notify_event_t*>(e)->window);
                break;
            case XCB_DESTROY_NOTIFY:
                if (shown_)
                    shown_->remove(reinterpret_cast<const xcb_destroy_notify_event_t*>(e)->window);
                break;
            default:
                break;
            }
            std::free(e);
        }
    }

    xcb_connection_t* c_;
    // While a watch is on (from a minimise request to the next click): the
    // windows of other programs mapped since and still there.
    std::optional<QSet<xcb_window_t>> shown_;
};

// A left click (or `count` of them) at a point of the screen. No --sync: it
// waits forever when the pointer is there already. The server handles the
// move before the click either way.
void PointerClick(QPoint p, int count) {
    QStringList a{QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()), QStringLiteral("click")};
    if (count > 1)
        a << QStringLiteral("--repeat") << QString::number(count) << QStringLiteral("--delay") << QStringLiteral("80");
    a << QStringLiteral("1");
    Run(QStringLiteral("xdotool"), a);
}

// A click once the window manager has stopped drawing what it shows for a
// minimise.
void ClickAt(QPoint p, int count = 1) {
    MinimiseEffects::Of().WaitOver();
    PointerClick(p, count);
}

} // namespace

// What the screen shows in a rectangle, as a person sees it (what the
// window manager's compositor, if any, has drawn); a null image where it
// cannot be read.
QImage ScreenImage(QRect device) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    QImage image;
    if (!xcb_connection_has_error(c) && !device.isEmpty()) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        xcb_get_image_reply_t* r = xcb_get_image_reply(
            c,
            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, int16_t(device.x()), int16_t(device.y()),
                          uint16_t(device.width()), uint16_t(device.height()), ~0u),
            nullptr);
        const int bytes = device.width() * device.height() * 4;
        if (r && r->depth == 24 && xcb_get_image_data_length(r) >= bytes) {
            // Blue, green, red and a pad byte a pixel, rows without a gap.
            const uint8_t* d = xcb_get_image_data(r);
            image = QImage(device.size(), QImage::Format_RGB32);
            for (int y = 0; y < device.height(); ++y)
                for (int x = 0; x < device.width(); ++x, d += 4)
                    image.setPixel(x, y, qRgb(d[2], d[1], d[0]));
        }
        std::free(r);
    }
    xcb_disconnect(c);
    return image;
}

namespace {

// The colour the screen shows at a point, or none where it cannot be read.
std::optional<QRgb> ScreenPixel(QPoint device) {
    const QImage image = ScreenImage(QRect(device, QSize(1, 1)));
    if (image.isNull())
        return std::nullopt;
    return image.pixel(0, 0);
}

// Whether a compositing manager draws the screen (it owns _NET_WM_CM_S0):
// only then may a window be mapped and not shown yet.
bool Compositing() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    bool owned = false;
    if (!xcb_connection_has_error(c)) {
        xcb_get_selection_owner_reply_t* r = xcb_get_selection_owner_reply(
            c, xcb_get_selection_owner(c, InternAtom(c, "_NET_WM_CM_S0")), nullptr);
        owned = r && r->owner != XCB_WINDOW_NONE;
        std::free(r);
    }
    xcb_disconnect(c);
    return owned;
}

} // namespace

bool Matches(QPoint device, QPoint logical) { return Near(device.x(), logical.x()) && Near(device.y(), logical.y()); }

bool Matches(QSize device, QSize logical) {
    return Near(device.width(), logical.width()) && Near(device.height(), logical.height());
}

bool Matches(QRect device, QRect logical) {
    return Matches(device.topLeft(), logical.topLeft()) && Matches(device.size(), logical.size());
}

void Click(const QWidget* widget, QPoint at) {
    if (at == QPoint(-1, -1))
        at = widget->rect().center();
    // A person clicks on what the window shows. Until the program has taken
    // in the size the window has on the screen (a maximise or restore just
    // carried out), its controls stand where they stood before, not where
    // the click would be aimed.
    XWindow w;
    const bool takenIn = QTest::qWaitFor(
        [&] {
            w = Measure(widget->window());
            const QSize d = Device(widget->window()->size()) - w.client.size();
            return std::abs(d.width()) <= 1 && std::abs(d.height()) <= 1;
        },
        5000);
    if (!takenIn)
        qWarning("clicked into %s before the program took in its size %dx%d",
                 qPrintable(widget->window()->objectName()), w.client.width(), w.client.height());
    const QPoint p = w.client.topLeft() + Device(widget->mapTo(widget->window(), at));
    // Nor does a person click on a window the screen does not show yet (a
    // compositing manager drops such a click); a modal message over the
    // point is what the click is aimed at then.
    const QWidget* modal = QApplication::activeModalWidget();
    const bool covered = modal && modal != widget->window() && modal->isVisible() && Measure(modal).Outer().contains(p);
    if (!covered && Compositing() && !QTest::qWaitFor([&] { return Drawn(widget, at); }, 5000))
        qWarning("clicked into %s before the screen showed it", qPrintable(widget->window()->objectName()));
    ClickAt(p);
}

bool Drawn(const QWidget* widget, QPoint at) {
    // At a scale factor other than 1 a logical pixel covers a fraction of
    // device pixels: a colour the widget draws around the point will do.
    const QImage drawn = const_cast<QWidget*>(widget)->grab().toImage();
    const QPoint there = Device(at);
    const QPoint p = Measure(widget->window()).client.topLeft() + Device(widget->mapTo(widget->window(), at));
    const std::optional<QRgb> shown = ScreenPixel(p);
    if (!shown)
        return true;
    for (int y = there.y() - 1; y <= there.y() + 1; ++y)
        for (int x = there.x() - 1; x <= there.x() + 1; ++x)
            if (drawn.valid(x, y) && (drawn.pixel(x, y) & RGB_MASK) == (*shown & RGB_MASK))
                return true;
    return false;
}

void Key(const QString& keys) { Run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}); }

void Minimise(unsigned long id) {
    MinimiseEffects::Of().Watch();
    Run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), Hex(id)});
}

void Activate(unsigned long id) {
    Run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-a"), Hex(id)});
}

void ActivateFromTaskBar(unsigned long id) {
    // xdotool sends the request with source indication 2, a pager's.
    Run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), Hex(id)});
}

void SetMaximised(unsigned long id, bool maximised) {
    Run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-r"), Hex(id), QStringLiteral("-b"),
                                   (maximised ? QStringLiteral("add") : QStringLiteral("remove")) +
                                       QStringLiteral(",maximized_vert,maximized_horz")});
}

QString Manager() { return qEnvironmentVariable("KROK_WM"); }

bool ClickMinimiseButton(unsigned long id) {
    // The button's centre from the frame's top right corner, measured on
    // each manager's default theme, by the height of the frame's top (which
    // grows with the caption's font on a desktop scaled by Xft.dpi).
    struct Button {
        const char* manager;
        int top;
        QPoint fromCorner;
    };
    static const Button buttons[] = {
        {"openbox", 20, {43, 10}}, {"openbox", 26, {58, 13}}, {"fluxbox", 20, {44, 10}},
        {"icewm", 24, {63, 15}},   {"xfwm4", 29, {62, 14}},   {"kwin", 41, {88, 20}},
    };
    const XWindow w = Measure(id);
    for (const Button& b : buttons) {
        if (Manager() == QLatin1String(b.manager) && w.frame.top() == b.top) {
            const QRect o = w.Outer();
            MinimiseEffects::Of().WaitOver();
            MinimiseEffects::Of().Watch();
            PointerClick(QPoint(o.x() + o.width() - b.fromCorner.x(), o.y() + b.fromCorner.y()), 1);
            return true;
        }
    }
    return false;
}

void DoubleClickCaption(unsigned long id) {
    // A quarter into the caption: past the window menu's button on the left,
    // short of the buttons on the right.
    const XWindow w = Measure(id);
    const QRect o = w.Outer();
    ClickAt(QPoint(o.x() + o.width() / 4, o.y() + std::max(w.frame.top() / 2, 1)), 2);
}

void DragFrameCorner(const QWidget* window, QSize outer) {
    MinimiseEffects::Of().WaitOver();
    const XWindow w = Measure(window);
    const QRect o = w.Outer();
    const auto xdotool = [](const QStringList& a) { Run(QStringLiteral("xdotool"), a); };
    const auto to = [](QPoint p) {
        return QStringList{QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())};
    };
    // The corner of the frame's bottom edge (openbox's and fluxbox's handle
    // has its grips there); where the frame has no visible bottom edge
    // (mutter, KWin's Breeze), the invisible border around it.
    const int d = w.frame.bottom() >= 3 ? -2 : 3;
    const QPoint from = QPoint(o.x() + o.width() - 1 + d, o.y() + o.height() - 1 + d);
    const QPoint grow(Device(outer).width() - o.width(), Device(outer).height() - o.height());
    // Pressed there, moved in steps as a hand moves, and let go. A manager
    // takes the drag up only once the pointer has moved past a threshold
    // (openbox: 8 pixels), from where the pointer is when it gets to that
    // motion; motions that reach it in a burst before then are lost. So each
    // step waits until the window has grown with the one before, as a person
    // watches the frame follow the hand; the first ones wait shorter, as the
    // manager may take them only as the drag's start. fluxbox draws just an
    // outline while the frame is dragged and sizes the window at the release:
    // there nothing shows before.
    xdotool(to(from) << QStringLiteral("mousedown") << QStringLiteral("1"));
    constexpr int kSteps = 6;
    const bool outline = Manager() == QLatin1String("fluxbox");
    QSize seen = o.size();
    bool following = false;
    for (int i = 1; i <= kSteps; ++i) {
        xdotool(to(from + grow * i / kSteps));
        if (outline)
            continue;
        if (QTest::qWaitFor([&] { return Measure(window->winId()).Outer().size() != seen; }, following ? 3000 : 500))
            following = true;
        seen = Measure(window->winId()).Outer().size();
    }
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
}

bool ClickFirstTaskBarEntry() {
    // The first entry's middle, on the task bar along the screen's bottom
    // edge (icewm: after the menu, the two buttons and the four workspaces;
    // fluxbox: after the workspace's name and the clock).
    static const QHash<QString, QPoint> entry{
        {QStringLiteral("icewm"), {380, 13}},
        {QStringLiteral("fluxbox"), {785, 9}},
    };
    const auto e = entry.constFind(Manager());
    if (e == entry.cend())
        return false;
    ClickAt(QPoint(e->x(), ScreenSize().height() - e->y()));
    return true;
}

void Close(unsigned long id) {
    Run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), Hex(id)});
}

void MoveOuter(const QWidget* window, QPoint corner) {
    // The program's windows ask for static gravity: a move request places
    // the client area, so the corner is offset by the frame.
    const XWindow w = Measure(window);
    const QPoint client = Device(corner) + QPoint(w.frame.left(), w.frame.top());
    Run(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), Hex(window->winId()),
                                    QString::number(client.x()), QString::number(client.y())});
}

void ResizeOuter(const QWidget* window, QSize outer) {
    const XWindow w = Measure(window);
    const QSize client = Device(outer).shrunkBy(w.frame);
    Run(QStringLiteral("xdotool"), {QStringLiteral("windowsize"), Hex(window->winId()),
                                    QString::number(client.width()), QString::number(client.height())});
}

QString Describe(const XWindow& w) {
    const QRect o = w.Outer();
    return QStringLiteral("outer %1x%2 at %3,%4 (client %5x%6 at %7,%8, frame %9,%10,%11,%12%13)")
        .arg(o.width()).arg(o.height()).arg(o.x()).arg(o.y())
        .arg(w.client.width()).arg(w.client.height()).arg(w.client.x()).arg(w.client.y())
        .arg(w.frame.left()).arg(w.frame.top()).arg(w.frame.right()).arg(w.frame.bottom())
        .arg(w.framed ? QString() : QStringLiteral(", not framed yet"));
}

// On a connection of its own: Qt drops a window's ConfigureNotify when
// another one for it is queued, and hears nothing of the manager's windows.
class FrameChanges::Watch {
public:
    explicit Watch(unsigned long id) : c_(xcb_connect(nullptr, nullptr)), id_(uint32_t(id)) {
        if (xcb_connection_has_error(c_))
            qFatal("FrameChanges: no connection to the X server");
        Select(id_, XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_EXPOSURE);
        notifier_ = new QSocketNotifier(xcb_get_file_descriptor(c_), QSocketNotifier::Read);
        QObject::connect(notifier_, &QSocketNotifier::activated, [this] { Read(); });
        // What is queued already (the notifier speaks only of new data).
        QTimer::singleShot(0, notifier_, [this] { Read(); });
    }
    ~Watch() {
        delete notifier_;
        xcb_disconnect(c_);
    }
    // It owns its connection and the notifier reading it.
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    // Takes in every event that has come; each looks at the geometry as it
    // is then.
    void Read() {
        xcb_flush(c_);
        while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
            Handle(e);
            std::free(e);
        }
    }

    QStringList seen;

private:
    void Select(xcb_window_t w, uint32_t mask) {
        xcb_change_window_attributes(c_, w, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c_);
    }

    void Handle(const xcb_generic_event_t* e) {
        switch (e->response_type & 0x7f) {
        case XCB_MAP_NOTIFY: {
            const xcb_window_t w = reinterpret_cast<const xcb_map_notify_event_t*>(e)->window;
            if (w == id_)
                mapped_ = true;
            if (w == id_ || (mapped_ && frames_.contains(w)))
                Look();
            break;
        }
        case XCB_UNMAP_NOTIFY:
            if (reinterpret_cast<const xcb_unmap_notify_event_t*>(e)->window == id_)
                mapped_ = false;
            break;
        case XCB_CONFIGURE_NOTIFY: {
            // The client's, and those of the windows the manager put it in:
            // a manager may size its frame after the client.
            const xcb_window_t w = reinterpret_cast<const xcb_configure_notify_event_t*>(e)->window;
            if (mapped_ && (w == id_ || frames_.contains(w)))
                Look();
            break;
        }
        case XCB_PROPERTY_NOTIFY:
        case XCB_EXPOSE:
        case XCB_REPARENT_NOTIFY:
            // _NET_FRAME_EXTENTS, and the first expose after the manager
            // has mapped the frame.
            if (mapped_)
                Look();
            break;
        default:
            break;
        }
    }

    // The frame as the X server has it now: the manager's frame window
    // (the window the client sits in, at the root), or where the manager
    // reparents nothing the client area with the frame it says it drew. A
    // state is taken only while the client area is all on view: KWin maps
    // its frame at 1x1 at the screen's corner and sizes and places it in one
    // step afterwards; the client is viewable then, but nobody sees it.
    void Look() {
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, id_), nullptr);
        const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(a);
        if (!viewable)
            return;
        const std::optional<QRect> client = OnScreen(id_);
        if (!client)
            return;
        QRect shown = *client;
        QRect outer;
        xcb_window_t w = id_;
        for (int depth = 0;; ++depth) {
            xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, w), nullptr);
            if (!tree || depth == 16) {
                std::free(tree);
                return;
            }
            const xcb_window_t parent = tree->parent;
            const xcb_window_t root = tree->root;
            std::free(tree);
            if (parent == root || parent == XCB_WINDOW_NONE)
                break;
            if (!frames_.contains(parent)) {
                frames_.insert(parent);
                Select(parent, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
            }
            const std::optional<QRect> p = OnScreen(parent, &outer);
            if (!p)
                return;
            shown &= *p;
            w = parent;
        }
        if (shown != *client)
            return;
        if (w == id_)
            outer = client->marginsAdded(Extents());
        const QString text = QStringLiteral("%1x%2+%3+%4").arg(outer.width()).arg(outer.height()).arg(outer.x()).arg(outer.y());
        if (seen.isEmpty() || seen.last() != text)
            seen << text;
    }

    // A window's inside on the screen; `outer` gets it with its X border.
    std::optional<QRect> OnScreen(xcb_window_t w, QRect* outer = nullptr) {
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr);
        xcb_translate_coordinates_reply_t* t =
            g ? xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, w, g->root, 0, 0), nullptr) : nullptr;
        std::optional<QRect> inside;
        if (g && t) {
            inside = QRect(t->dst_x, t->dst_y, g->width, g->height);
            if (outer)
                *outer = inside->marginsAdded(QMargins(g->border_width, g->border_width, g->border_width, g->border_width));
        }
        std::free(t);
        std::free(g);
        return inside;
    }

    QMargins Extents() {
        if (extents_ == XCB_ATOM_NONE)
            extents_ = InternAtom(c_, "_NET_FRAME_EXTENTS");
        xcb_get_property_reply_t* p =
            xcb_get_property_reply(c_, xcb_get_property(c_, false, id_, extents_, XCB_ATOM_CARDINAL, 0, 4), nullptr);
        QMargins frame;
        if (p && p->format == 32 && xcb_get_property_value_length(p) == 16) {
            const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(p));
            frame = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
        }
        std::free(p);
        return frame;
    }

    xcb_connection_t* c_;
    uint32_t id_;
    QSocketNotifier* notifier_ = nullptr;
    bool mapped_ = false;
    QSet<xcb_window_t> frames_;
    xcb_atom_t extents_ = XCB_ATOM_NONE;
};

FrameChanges::FrameChanges(unsigned long id) : watch_(new Watch(id)) {}

FrameChanges::~FrameChanges() { delete watch_; }

int FrameChanges::Count() const {
    watch_->Read();
    return std::max<int>(0, int(watch_->seen.size()) - 1);
}

int FrameChanges::NewGeometries() const {
    watch_->Read();
    // "WxH+X+Y": the size, and the corner.
    const auto size = [](const QString& g) { return g.section(QLatin1Char('+'), 0, 0); };
    const auto corner = [](const QString& g) { return g.section(QLatin1Char('+'), 1); };
    const QStringList& seen = watch_->seen;
    int changes = 0;
    for (qsizetype i = 1; i < seen.size(); ++i) {
        const QStringList before = seen.mid(0, i);
        const bool returns = before.contains(seen[i]);
        // An old request for the size alone (Qt asks so for a window it has
        // not placed yet) is carried out at the corner the window has.
        const bool oldSize = corner(seen[i]) == corner(seen[i - 1]) &&
                             std::any_of(before.begin(), before.end(),
                                         [&](const QString& g) { return size(g) == size(seen[i]); });
        if (!returns && !oldSize)
            ++changes;
    }
    return changes;
}

QString FrameChanges::Seen() const {
    watch_->Read();
    return watch_->seen.join(QStringLiteral(", "));
}

bool ManagerTellsFrameBeforeMap() {
    static const bool tells = [] {
        // Asked as the program asks: for a window of its own, not mapped
        // yet, on a connection of its own so that nothing else reads the
        // answer. fluxbox and KWin list the request among _NET_SUPPORTED but
        // never answer it; a manager that answers does so at once, so 3 s
        // is a bound no busy machine reaches.
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c)) {
            xcb_disconnect(c);
            return false;
        }
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const xcb_atom_t request = InternAtom(c, "_NET_REQUEST_FRAME_EXTENTS");
        const xcb_atom_t extents = InternAtom(c, "_NET_FRAME_EXTENTS");
        const xcb_window_t w = xcb_generate_id(c);
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 0, 0, 100, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &mask);
        xcb_client_message_event_t m{};
        m.response_type = XCB_CLIENT_MESSAGE;
        m.format = 32;
        m.window = w;
        m.type = request;
        xcb_send_event(c, false, screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&m));
        xcb_flush(c);
        bool answered = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!answered && !xcb_connection_has_error(c)) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
                if ((e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                    reinterpret_cast<xcb_property_notify_event_t*>(e)->atom == extents)
                    answered = true;
                std::free(e);
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (answered || left.count() <= 0)
                break;
            pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
            ::poll(&fd, 1, int(left.count()));
        }
        xcb_destroy_window(c, w);
        xcb_disconnect(c);
        return answered;
    }();
    return tells;
}

namespace {

// A window of the test's own, never mapped, on a connection of its own. A
// request to move it goes to the window manager (it redirects what the
// root's children ask for), which carries it out for a window it does not
// manage when it comes to it: once the X server reports the window at the
// new place, the manager has dealt with everything that came to it before.
// Where no manager runs, the X server moves it at once.
class Marker {
public:
    Marker() : c_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(c_))
            qFatal("ManagerThrough: no connection to the X server");
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        w_ = xcb_generate_id(c_);
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, w_, screen->root, int16_t(x_), -100, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c_);
    }
    ~Marker() {
        xcb_destroy_window(c_, w_);
        xcb_disconnect(c_);
    }
    Marker(const Marker&) = delete;
    Marker& operator=(const Marker&) = delete;

    // Moves the window to a place it has not had lately and waits, with the
    // program's events handled meanwhile, until the X server reports it
    // there (a report of an earlier request carried out late is not that).
    bool Moved(int timeout) {
        x_ = x_ > -10000 ? x_ - 1 : -100;
        const uint32_t x = uint32_t(x_);
        xcb_configure_window(c_, w_, XCB_CONFIG_WINDOW_X, &x);
        xcb_flush(c_);
        bool there = false;
        return QTest::qWaitFor([&] {
            while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
                const auto* n = reinterpret_cast<const xcb_configure_notify_event_t*>(e);
                if ((e->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY && n->window == w_ && n->x == x_)
                    there = true;
                std::free(e);
            }
            return there;
        }, timeout);
    }

private:
    xcb_connection_t* c_;
    xcb_window_t w_ = XCB_WINDOW_NONE;
    int x_ = -100;
};

} // namespace

bool ManagerThrough(int timeout) {
    static Marker marker;
    return marker.Moved(timeout);
}

} // namespace xdesktop
