// Compares the game's start-up with the floor, alternately: time to ready and peak memory, offscreen and under Xvfb.
//
// Each run is a fork and exec of start_spiel or start_boden. The child
// reports on standard output the moment (CLOCK_MONOTONIC) at which it was
// ready; the harness takes its own moment just before the fork, so
// "bereit" is process start to ready, and wait4 gives the end of the process
// and its peak resident set (ru_maxrss). Under X11 the harness also watches
// the window manager's _NET_ACTIVE_WINDOW, which times the real game
// executable, which reports nothing itself, from fork to its window being
// active; that process is then ended with SIGTERM.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#ifdef KROK_MIT_XCB
#include <xcb/xcb.h>
#endif

extern char** environ;

namespace {

long long Jetzt() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

double Ms(long long ns) { return static_cast<double>(ns) / 1e6; }

std::string Verzeichnis(const std::string& pfad) {
    const auto schnitt = pfad.rfind('/');
    return schnitt == std::string::npos ? std::string(".") : pfad.substr(0, schnitt);
}

std::string EigenerPfad() {
    char puffer[4096];
    const ssize_t n = readlink("/proc/self/exe", puffer, sizeof puffer - 1);
    if (n <= 0)
        return ".";
    puffer[n] = '\0';
    return puffer;
}

bool Ausfuehrbar(const std::string& pfad) { return access(pfad.c_str(), X_OK) == 0; }

bool ImPfad(const char* name) {
    const char* pfad = std::getenv("PATH");
    std::stringstream s(pfad ? pfad : "/usr/bin:/bin");
    std::string teil;
    while (std::getline(s, teil, ':'))
        if (!teil.empty() && Ausfuehrbar(teil + "/" + name))
            return true;
    return false;
}

// The environment of the children: ours, with these variables set (an empty
// value removes the variable).
std::vector<std::string> Umgebung(const std::map<std::string, std::string>& setzen) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string eintrag = *e;
        const std::string name = eintrag.substr(0, eintrag.find('='));
        if (!setzen.count(name))
            env.push_back(eintrag);
    }
    for (const auto& [name, wert] : setzen)
        if (!wert.empty())
            env.push_back(name + "=" + wert);
    return env;
}

// Starts a program; its standard output goes to `ausgabe` (or /dev/null when
// it is -1), its standard error to the file `fehlerDatei`.
pid_t Starte(const std::vector<std::string>& argv, const std::vector<std::string>& env, int ausgabe,
             const std::string& fehlerDatei, int offenLassen = -1) {
    std::vector<char*> a, e;
    for (const auto& s : argv)
        a.push_back(const_cast<char*>(s.c_str()));
    a.push_back(nullptr);
    for (const auto& s : env)
        e.push_back(const_cast<char*>(s.c_str()));
    e.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int leer = open("/dev/null", O_RDWR);
        dup2(leer, 0);
        dup2(ausgabe >= 0 ? ausgabe : leer, 1);
        const int fehler = open(fehlerDatei.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fehler >= 0 ? fehler : leer, 2);
        for (int fd = 3; fd < 256; ++fd)
            if (fd != offenLassen)
                close(fd);
        execvpe(a[0], a.data(), e.data());
        _exit(127);
    }
    return pid;
}

// Reads one line that a child writes to the pipe; "" after 10 s without one.
std::string LeseZeile(int fd) {
    std::string zeile;
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, 10000) > 0) {
        char c;
        if (read(fd, &c, 1) != 1 || c == '\n')
            break;
        zeile += c;
    }
    return zeile;
}

#ifdef KROK_MIT_XCB
// Watches the window manager's record of the active window on the root window.
class XBeobachter {
public:
    explicit XBeobachter(const std::string& display) {
        verbindung_ = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(verbindung_)) {
            xcb_disconnect(verbindung_);
            verbindung_ = nullptr;
            return;
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(verbindung_)).data->root;
        aktiv_ = Atom("_NET_ACTIVE_WINDOW");
        pidAtom_ = Atom("_NET_WM_PID");
        wmCheck_ = Atom("_NET_SUPPORTING_WM_CHECK");
        const uint32_t maske = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(verbindung_, root_, XCB_CW_EVENT_MASK, &maske);
        xcb_flush(verbindung_);
    }
    ~XBeobachter() {
        if (verbindung_)
            xcb_disconnect(verbindung_);
    }
    bool Verbunden() const { return verbindung_ != nullptr; }
    int Fd() const { return xcb_get_file_descriptor(verbindung_); }

    // openbox announces itself with _NET_SUPPORTING_WM_CHECK on the root.
    bool WmBereit() { return Fenster(root_, wmCheck_) != 0; }

    // Reads the pending events; the process id of a window that has become
    // active since, if any.
    std::optional<pid_t> NeuAktiv() {
        std::optional<pid_t> ergebnis;
        while (xcb_generic_event_t* e = xcb_poll_for_event(verbindung_)) {
            if ((e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                reinterpret_cast<xcb_property_notify_event_t*>(e)->atom == aktiv_) {
                if (const xcb_window_t w = Fenster(root_, aktiv_))
                    if (const uint32_t pid = Zahl(w, pidAtom_))
                        ergebnis = static_cast<pid_t>(pid);
            }
            free(e);
        }
        return ergebnis;
    }

private:
    xcb_atom_t Atom(const char* name) {
        auto* antwort = xcb_intern_atom_reply(
            verbindung_, xcb_intern_atom(verbindung_, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t a = antwort ? antwort->atom : xcb_atom_t{XCB_ATOM_NONE};
        free(antwort);
        return a;
    }
    uint32_t Zahl(xcb_window_t w, xcb_atom_t eigenschaft) {
        auto* antwort = xcb_get_property_reply(
            verbindung_,
            xcb_get_property(verbindung_, 0, w, eigenschaft, XCB_GET_PROPERTY_TYPE_ANY, 0, 1),
            nullptr);
        uint32_t wert = 0;
        if (antwort && xcb_get_property_value_length(antwort) >= 4)
            wert = *static_cast<uint32_t*>(xcb_get_property_value(antwort));
        free(antwort);
        return wert;
    }
    xcb_window_t Fenster(xcb_window_t w, xcb_atom_t eigenschaft) { return Zahl(w, eigenschaft); }

    xcb_connection_t* verbindung_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t aktiv_ = 0, pidAtom_ = 0, wmCheck_ = 0;
};
#else
class XBeobachter {
public:
    explicit XBeobachter(const std::string&) {}
    bool Verbunden() const { return false; }
    int Fd() const { return -1; }
    bool WmBereit() { return false; }
    std::optional<pid_t> NeuAktiv() { return std::nullopt; }
};
#endif

// Xvfb, openbox and the session bus started by the harness, ended by it.
pid_t xvfbPid = 0, openboxPid = 0, busPid = 0;

void BeendeX() {
    for (pid_t* p : {&busPid, &openboxPid, &xvfbPid})
        if (*p > 0) {
            kill(*p, SIGTERM);
            waitpid(*p, nullptr, 0);
            *p = 0;
        }
}

void BeiSignal(int) {
    BeendeX();
    _exit(130);
}

// Starts Xvfb on a free display and openbox on it; the display name, or ""
// when that fails.
std::string StarteX(const std::string& protokollOrdner) {
    if (!ImPfad("Xvfb") || !ImPfad("openbox")) {
        std::fprintf(stderr, "Xvfb oder openbox fehlt: keine Messung unter X11\n");
        return "";
    }
    int anzeige[2];
    if (pipe(anzeige) != 0)
        return "";
    xvfbPid = Starte({"Xvfb", "-displayfd", std::to_string(anzeige[1]), "-screen", "0",
                      "1280x1024x24", "-nolisten", "tcp"},
                     Umgebung({}), -1, protokollOrdner + "/xvfb.log", anzeige[1]);
    close(anzeige[1]);
    const std::string nummer = LeseZeile(anzeige[0]);
    close(anzeige[0]);
    if (nummer.empty()) {
        std::fprintf(stderr, "Xvfb meldet keine Anzeige\n");
        BeendeX();
        return "";
    }
    const std::string display = ":" + nummer;
    openboxPid = Starte({"openbox", "--sm-disable"}, Umgebung({{"DISPLAY", display}}), -1,
                        protokollOrdner + "/openbox.log");
    XBeobachter x(display);
    const long long bis = Jetzt() + 10'000'000'000LL;
    bool bereit = false;
    if (x.Verbunden()) {
        while (!(bereit = x.WmBereit()) && Jetzt() < bis)
            usleep(20000);
    } else {
        sleep(2); // no way to ask; openbox is up by then on this kind of machine
        bereit = true;
    }
    if (!bereit) {
        std::fprintf(stderr, "openbox meldet sich nicht\n");
        BeendeX();
        return "";
    }
    return display;
}

// A session bus of its own for the X11 runs, as a desktop session has one.
// Without any, every Qt program on X11 starts "dbus-launch --autolaunch" from
// a thread of its own at start-up, a fork and exec that competes for the
// two processors with the start-up being measured. The bus address, or "".
std::string StarteSitzungsbus(const std::string& protokollOrdner) {
    if (!ImPfad("dbus-daemon"))
        return "";
    int adresse[2];
    if (pipe(adresse) != 0)
        return "";
    busPid = Starte(
        {"dbus-daemon", "--session", "--nofork", "--print-address=" + std::to_string(adresse[1])},
        Umgebung({}), -1, protokollOrdner + "/dbus.log", adresse[1]);
    close(adresse[1]);
    const std::string zeile = LeseZeile(adresse[0]);
    close(adresse[0]);
    return zeile;
}

struct Programm {
    std::string name;
    std::vector<std::string> argv;
    bool meldet = true; // prints its "bereit" line; else it is timed by the window manager
};

struct Lauf {
    bool ok = false;
    double bereit = NAN;  // ms from fork to ready (the child's report)
    double gesamt = NAN;  // ms from fork to the end of the process
    double wmAktiv = NAN; // ms from fork to the window manager's active window
    long rss = 0;         // kB, peak resident set of the whole process
    long rssBereit = 0;   // kB, peak resident set until ready (the child's VmHWM)
    double phasen[5] = {NAN, NAN, NAN, NAN,
                        NAN}; // ms from fork: main, app, window 1, window 2, ready
    bool exposed = false;
};

Lauf Miss(const Programm& prog, const std::vector<std::string>& env, XBeobachter* x,
          const std::string& fehlerDatei) {
    Lauf lauf;
    int rohr[2];
    if (pipe2(rohr, O_CLOEXEC) != 0)
        return lauf;
    if (x && x->Verbunden())
        x->NeuAktiv(); // forget what happened before this run
    const long long start = Jetzt();
    const pid_t pid = Starte(prog.argv, env, rohr[1], fehlerDatei);
    close(rohr[1]);

    std::string zeile;
    bool fertig = false, rohrOffen = true;
    const long long frist = start + 30'000'000'000LL;
    while (!fertig && Jetzt() < frist) {
        pollfd fds[2] = {{rohr[0], POLLIN, 0}, {x && x->Verbunden() ? x->Fd() : -1, POLLIN, 0}};
        if (!rohrOffen)
            fds[0].fd = -1;
        if (poll(fds, 2, 100) < 0)
            continue;
        const long long t = Jetzt();
        if (fds[1].revents & POLLIN) {
            if (const auto aktiv = x->NeuAktiv();
                aktiv && *aktiv == pid && std::isnan(lauf.wmAktiv)) {
                lauf.wmAktiv = Ms(t - start);
                if (!prog.meldet)
                    fertig = true;
            }
        }
        if (rohrOffen && (fds[0].revents & (POLLIN | POLLHUP))) {
            char puffer[512];
            const ssize_t n = read(rohr[0], puffer, sizeof puffer);
            if (n <= 0) {
                rohrOffen = false;
                if (prog.meldet)
                    break; // ended without reporting
            } else {
                zeile.append(puffer, n);
                // The window manager's moment, if it comes later, is not
                // waited for: the child is ending by then.
                if (zeile.find('\n') != std::string::npos && prog.meldet)
                    fertig = true;
            }
        }
    }
    close(rohr[0]);
    if (!prog.meldet || !fertig)
        kill(pid, fertig ? SIGTERM : SIGKILL);
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    const long long ende = Jetzt();
    lauf.gesamt = Ms(ende - start);
    lauf.rss = ru.ru_maxrss;
    if (!fertig)
        return lauf;
    if (prog.meldet) {
        long long m[5];
        int exposed = 0;
        if (std::sscanf(zeile.c_str(), "bereit %lld %lld %lld %lld %lld %d %ld", &m[0], &m[1],
                        &m[2], &m[3], &m[4], &exposed, &lauf.rssBereit) != 7 ||
            !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return lauf;
        for (int i = 0; i < 5; ++i)
            lauf.phasen[i] = Ms(m[i] - start);
        lauf.bereit = lauf.phasen[4];
        lauf.exposed = exposed != 0;
    } else {
        lauf.bereit = lauf.wmAktiv;
    }
    lauf.ok = true;
    return lauf;
}

double Median(std::vector<double> v) {
    v.erase(std::remove_if(v.begin(), v.end(), [](double d) { return std::isnan(d); }), v.end());
    if (v.empty())
        return NAN;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

template <class F> double MedianVon(const std::vector<Lauf>& laeufe, F feld) {
    std::vector<double> v;
    for (const Lauf& l : laeufe)
        if (l.ok)
            v.push_back(feld(l));
    return Median(v);
}

struct Optionen {
    int paare = 20;
    int aufwaermen = 3;
    bool offscreen = true, xcb = true;
    std::string rechenkrok; // "" when not measured
    bool bodenMitText = false;
    bool roh = false;
    bool sitzungsbus = true;
};

void Vergleiche(const std::string& plattform, const std::string& display, const std::string& bus,
                const std::vector<Programm>& programme, const Optionen& opt,
                const std::string& protokollOrdner) {
    std::map<std::string, std::string> setzen = {{"QT_QPA_PLATFORM", plattform}};
    if (!display.empty())
        setzen["DISPLAY"] = display;
    if (!bus.empty())
        setzen["DBUS_SESSION_BUS_ADDRESS"] = bus;
    const std::vector<std::string> env = Umgebung(setzen);
    std::optional<XBeobachter> x;
    if (plattform == "xcb")
        x.emplace(display);

    std::vector<std::vector<Lauf>> laeufe(programme.size());
    const int runden = opt.aufwaermen + opt.paare;
    int fehlschlaege = 0;
    for (int r = 0; r < runden; ++r) {
        // Alternate which program goes first, so that a drift of the machine
        // falls on both alike.
        for (size_t i = 0; i < programme.size(); ++i) {
            const size_t p = (r % 2 == 0) ? i : programme.size() - 1 - i;
            const std::string log = protokollOrdner + "/" + programme[p].name + ".stderr";
            Lauf l = Miss(programme[p], env, x ? &*x : nullptr, log);
            if (!l.ok) {
                ++fehlschlaege;
                std::fprintf(stderr, "%s: Lauf ohne Ergebnis (siehe %s)\n",
                             programme[p].name.c_str(), log.c_str());
            }
            if (opt.roh)
                std::printf("  %-22s %s bereit %8.2f ms  Ende %8.2f ms  WM aktiv %8.2f ms  "
                            "Spitze bis bereit %7ld kB, Prozess %7ld kB%s\n",
                            programme[p].name.c_str(), r < opt.aufwaermen ? "(warm)" : "      ",
                            l.bereit, l.gesamt, l.wmAktiv, l.rssBereit, l.rss,
                            l.exposed || !programme[p].meldet ? "" : "  nicht exposed");
            if (r >= opt.aufwaermen)
                laeufe[p].push_back(l);
        }
    }

    std::string wo;
    if (!display.empty())
        wo = " (DISPLAY=" + display + ", openbox, " +
             (std::getenv("DBUS_SESSION_BUS_ADDRESS") || !bus.empty() ? "mit" : "ohne") +
             " Sitzungsbus)";
    std::printf("\nPlattform %s%s: %d Paare nach %d zum Aufwärmen, Mediane\n", plattform.c_str(),
                wo.c_str(), opt.paare, opt.aufwaermen);
    std::printf("  %-22s %10s %10s %11s %14s %14s %6s\n", "Programm", "bereit ms", "Ende ms",
                "WM-aktiv ms", "Spitze Proz.kB", "bis bereit kB", "Läufe");
    std::vector<double> bereit(programme.size()), rss(programme.size()),
        rssBereit(programme.size()), ende(programme.size());
    for (size_t p = 0; p < programme.size(); ++p) {
        const auto& v = laeufe[p];
        bereit[p] = MedianVon(v, [](const Lauf& l) { return l.bereit; });
        ende[p] = MedianVon(v, [](const Lauf& l) { return l.gesamt; });
        rss[p] = MedianVon(v, [](const Lauf& l) { return static_cast<double>(l.rss); });
        rssBereit[p] = MedianVon(v, [](const Lauf& l) {
            return l.rssBereit > 0 ? static_cast<double>(l.rssBereit) : NAN;
        });
        const double wm = MedianVon(v, [](const Lauf& l) { return l.wmAktiv; });
        const long wmAnzahl = std::count_if(
            v.begin(), v.end(), [](const Lauf& l) { return l.ok && !std::isnan(l.wmAktiv); });
        const long ok = std::count_if(v.begin(), v.end(), [](const Lauf& l) { return l.ok; });
        std::printf("  %-22s %10.2f %10.2f %7.2f%s %14.0f %14.0f %3ld/%zu\n",
                    programme[p].name.c_str(), bereit[p], ende[p], wm,
                    wmAnzahl == ok || std::isnan(wm) ? "    "
                                                     : ("/" + std::to_string(wmAnzahl)).c_str(),
                    rss[p], rssBereit[p], ok, v.size());
    }
    // programme[0] is the game, programme[1] the floor.
    const double zeit = bereit[0] / bereit[1], speicher = rss[0] / rss[1];
    std::printf("  Spiel/Boden: Zeit bis bereit %.3f (Ziel <= 1.15: %s), Spitze des Prozesses %.3f "
                "(Ziel <= 1.10: %s)\n",
                zeit, zeit <= 1.15 ? "erreicht" : "verfehlt", speicher,
                speicher <= 1.10 ? "erreicht" : "verfehlt");
    std::printf("  Spiel/Boden außerdem: Spitze bis bereit %.3f, Zeit bis Prozessende %.3f\n",
                rssBereit[0] / rssBereit[1], ende[0] / ende[1]);
    std::printf("  Abstand Spiel - Boden: %.2f ms bis bereit, %.0f kB Spitze des Prozesses, %.0f "
                "kB bis bereit\n",
                bereit[0] - bereit[1], rss[0] - rss[1], rssBereit[0] - rssBereit[1]);
    for (size_t p = 2; p < programme.size(); ++p)
        std::printf("  %s/Boden: Zeit %.3f, Spitze des Prozesses %.3f\n", programme[p].name.c_str(),
                    bereit[p] / bereit[1], rss[p] / rss[1]);

    static const char* const phasenNamen[] = {"main erreicht", "QApplication fertig",
                                              "erstes Fenster", "zweites Fenster", "bereit"};
    for (size_t p = 0; p < programme.size(); ++p) {
        if (!programme[p].meldet)
            continue;
        std::printf("  Phasen %s (Median ms seit fork, Zuwachs):", programme[p].name.c_str());
        double vorher = 0;
        for (int i = 0; i < 5; ++i) {
            const double m = MedianVon(laeufe[p], [i](const Lauf& l) { return l.phasen[i]; });
            std::printf("  %s %.2f (+%.2f)", phasenNamen[i], m, m - vorher);
            vorher = m;
        }
        std::printf("\n");
    }
    if (fehlschlaege)
        std::printf("  %d Läufe ohne Ergebnis\n", fehlschlaege);
    std::fflush(stdout);
}

void Hilfe(FILE* wohin) {
    std::fprintf(wohin,
        "Aufruf: start_vergleich [--paare N] [--aufwaermen N] [--plattform offscreen|xcb|beide]\n"
        "                        [--rechenkrok PFAD | --ohne-rechenkrok] [--boden-mit-text] [--roh]\n"
        "                        [--ohne-sitzungsbus]\n"
        "Misst start_spiel und start_boden (aus dem Ordner dieses Programms) abwechselnd.\n"
        "Unter xcb wird DISPLAY benutzt, wenn gesetzt (mit Fenstermanager!), sonst startet\n"
        "das Programm selbst Xvfb und openbox, und einen eigenen Sitzungsbus (dbus-daemon),\n"
        "wenn DBUS_SESSION_BUS_ADDRESS nicht gesetzt ist.\n");
}

// A whole decimal number from mindestens to 100000, nothing before or after it.
bool LiesAnzahl(const std::string& text, int mindestens, int& zahl) {
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    zahl = std::atoi(text.c_str());
    return zahl >= mindestens && zahl <= 100000;
}

} // namespace

int main(int argc, char** argv) {
    Optionen opt;
    const std::string ordner = Verzeichnis(EigenerPfad());
    // The game executable of the same build folder (build/bench/start/.. /..).
    opt.rechenkrok = ordner + "/../../Rechenkrok";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto wert = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        bool gueltig = true;
        if (a == "--paare")
            gueltig = LiesAnzahl(wert(), 1, opt.paare);
        else if (a == "--aufwaermen")
            gueltig = LiesAnzahl(wert(), 0, opt.aufwaermen);
        else if (a == "--plattform") {
            const std::string p = wert();
            gueltig = p == "offscreen" || p == "xcb" || p == "beide";
            opt.offscreen = p == "offscreen" || p == "beide";
            opt.xcb = p == "xcb" || p == "beide";
        } else if (a == "--rechenkrok") {
            opt.rechenkrok = wert();
            gueltig = !opt.rechenkrok.empty();
        } else if (a == "--ohne-rechenkrok")
            opt.rechenkrok.clear();
        else if (a == "--boden-mit-text")
            opt.bodenMitText = true;
        else if (a == "--roh")
            opt.roh = true;
        else if (a == "--ohne-sitzungsbus")
            opt.sitzungsbus = false;
        else if (a == "--hilfe" || a == "--help") {
            Hilfe(stdout);
            return 0;
        } else
            gueltig = false;
        if (!gueltig) {
            Hilfe(stderr);
            return 2;
        }
    }
    if (!opt.rechenkrok.empty() && !Ausfuehrbar(opt.rechenkrok))
        opt.rechenkrok.clear();

    char vorlage[] = "/tmp/start_vergleich.XXXXXX";
    const std::string protokolle = mkdtemp(vorlage) ? vorlage : "/tmp";
    signal(SIGINT, BeiSignal);
    signal(SIGTERM, BeiSignal);

    std::vector<Programm> programme = {{"start_spiel", {ordner + "/start_spiel"}},
                                       {"start_boden", {ordner + "/start_boden"}}};
    if (opt.bodenMitText)
        programme.push_back({"start_boden --mit-text", {ordner + "/start_boden", "--mit-text"}});

    std::printf("start_vergleich: %ld CPUs, Protokolle der Kinder in %s\n",
                sysconf(_SC_NPROCESSORS_ONLN), protokolle.c_str());

    if (opt.offscreen)
        Vergleiche("offscreen", "", "", programme, opt, protokolle);

    if (opt.xcb) {
        std::string display, bus;
        const char* gegeben = std::getenv("DISPLAY");
        if (gegeben && *gegeben) {
            display = gegeben;
        } else {
            display = StarteX(protokolle);
            if (!display.empty() && opt.sitzungsbus && !std::getenv("DBUS_SESSION_BUS_ADDRESS"))
                bus = StarteSitzungsbus(protokolle);
        }
        if (!display.empty()) {
            std::vector<Programm> mitSpiel = programme;
#ifdef KROK_MIT_XCB
            if (!opt.rechenkrok.empty())
                mitSpiel.push_back({"Rechenkrok (Programm)", {opt.rechenkrok}, false});
#endif
            Vergleiche("xcb", display, bus, mitSpiel, opt, protokolle);
        }
        BeendeX();
    }
    return 0;
}
