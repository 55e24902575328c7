/*
 * xwatch: starts a program and watches its first top-level window from outside, the same way
 * whatever toolkit draws it. Prints "name value" lines:
 *   map_ms          exec to the window's MapNotify
 *   first_paint_ms  exec to the first Damage after which the window is no longer one colour
 * and with --idle, once the window is painted (and clicked, with --click) and has been left
 * alone for 2 s, what the program's threads spent over SECONDS of wall time:
 *   idle_wakeups    voluntary context switches, summed over /proc/PID/task/
 *   idle_cpu_ms     time on a CPU, from each thread's schedstat
 *   idle_peak_rss_kb  the process's peak resident memory by then
 * Then it ends the program. The program also finds the exec's CLOCK_MONOTONIC time in
 * KEMDIAL_EXEC_NS, for a hook inside it to measure from the same moment.
 *
 * Usage: xwatch [--preload LIB] [--click X,Y] [--idle SECONDS] PROGRAM [ARG...]
 *   --preload LIB  load LIB into the program (LD_PRELOAD), not into xwatch
 *   --click X,Y    once painted, click the window at X,Y (window coordinates) through XTEST
 *
 * The program's windows are told apart from the window manager's (its frames) by the client
 * part of their resource ids: the manager's is that of the owner of the screen's WM_Sn
 * selection.
 */
#define _GNU_SOURCE
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { MAX_WINDOWS = 64, MAX_TASKS = 256 };

struct watched {
    xcb_window_t window;
    xcb_damage_damage_t damage;
};

static xcb_connection_t *conn;
static xcb_screen_t *screen;
static struct watched windows[MAX_WINDOWS];
static int window_count;

static long long now_ns(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

static void die(const char *what)
{
    fprintf(stderr, "xwatch: %s\n", what);
    exit(2);
}

static xcb_window_t wm_client_base(int screen_number, uint32_t id_mask)
{
    char name[16];
    snprintf(name, sizeof name, "WM_S%d", screen_number);
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(conn, xcb_intern_atom(conn, 0, strlen(name), name), NULL);
    if (!atom)
        return XCB_NONE;
    xcb_get_selection_owner_reply_t *owner =
        xcb_get_selection_owner_reply(conn, xcb_get_selection_owner(conn, atom->atom), NULL);
    xcb_window_t base = owner && owner->owner != XCB_NONE ? owner->owner & ~id_mask : XCB_NONE;
    free(atom);
    free(owner);
    return base;
}

/* Whether what the window shows on the screen is all one colour. A window that cannot be read
   (not viewable yet, or gone) counts as one colour: nothing of it has been seen. */
static int one_colour(xcb_window_t window)
{
    xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(conn, xcb_get_geometry(conn, window), NULL);
    xcb_translate_coordinates_reply_t *at = xcb_translate_coordinates_reply(
        conn, xcb_translate_coordinates(conn, window, screen->root, 0, 0), NULL);
    if (!geometry || !at) {
        free(geometry);
        free(at);
        return 1;
    }
    /* Only the part on the screen can be read. */
    int x0 = at->dst_x < 0 ? -at->dst_x : 0, y0 = at->dst_y < 0 ? -at->dst_y : 0;
    int x1 = geometry->width, y1 = geometry->height;
    if (at->dst_x + x1 > screen->width_in_pixels)
        x1 = screen->width_in_pixels - at->dst_x;
    if (at->dst_y + y1 > screen->height_in_pixels)
        y1 = screen->height_in_pixels - at->dst_y;
    const int depth = geometry->depth;
    free(geometry);
    free(at);
    if (x1 <= x0 || y1 <= y0)
        return 1;
    xcb_get_image_reply_t *image = xcb_get_image_reply(
        conn, xcb_get_image(conn, XCB_IMAGE_FORMAT_Z_PIXMAP, window, x0, y0, x1 - x0, y1 - y0, ~0u), NULL);
    if (!image)
        return 1;
    /* The screens this runs on keep 24- and 32-bit windows in 32 bits a pixel, unused bits
       undefined. */
    const uint32_t *pixels = (const uint32_t *)xcb_get_image_data(image);
    const int count = xcb_get_image_data_length(image) / 4;
    const uint32_t mask = depth >= 32 ? ~0u : (1u << depth) - 1;
    int same = 1;
    for (int i = 1; i < count && same; ++i)
        same = ((pixels[i] ^ pixels[0]) & mask) == 0;
    free(image);
    return same;
}

static void watch(xcb_window_t window)
{
    if (window_count == MAX_WINDOWS)
        return;
    const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(conn, window, XCB_CW_EVENT_MASK, &events);
    struct watched *w = &windows[window_count++];
    w->window = window;
    w->damage = xcb_generate_id(conn);
    xcb_damage_create(conn, w->damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    xcb_flush(conn); /* before the program can map it */
}

static struct watched *watched_by_damage(xcb_damage_damage_t damage)
{
    for (int i = 0; i < window_count; ++i)
        if (windows[i].damage == damage)
            return &windows[i];
    return NULL;
}

static int is_watched(xcb_window_t window)
{
    for (int i = 0; i < window_count; ++i)
        if (windows[i].window == window)
            return 1;
    return 0;
}

struct task {
    long tid;
    long long cpu_ns;
    long long switches;
};

/* Every thread of PID with its CPU time and voluntary context switches; the number found. */
static int read_tasks(pid_t pid, struct task *tasks)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    DIR *dir = opendir(path);
    if (!dir)
        return 0;
    int n = 0;
    struct dirent *entry;
    while ((entry = readdir(dir)) && n < MAX_TASKS) {
        if (entry->d_name[0] == '.')
            continue;
        struct task *t = &tasks[n];
        t->tid = atol(entry->d_name);
        t->cpu_ns = t->switches = -1;
        char file[96], line[256];
        snprintf(file, sizeof file, "%s/%.20s/schedstat", path, entry->d_name);
        FILE *f = fopen(file, "r");
        if (f) {
            if (fscanf(f, "%lld", &t->cpu_ns) != 1)
                t->cpu_ns = -1;
            fclose(f);
        }
        snprintf(file, sizeof file, "%s/%.20s/status", path, entry->d_name);
        f = fopen(file, "r");
        if (f) {
            while (fgets(line, sizeof line, f))
                if (sscanf(line, "voluntary_ctxt_switches: %lld", &t->switches) == 1)
                    break;
            fclose(f);
        }
        if (t->cpu_ns >= 0 && t->switches >= 0)
            ++n;
    }
    closedir(dir);
    return n;
}

/* What the threads alive at the end spent between the two readings; a thread started in
   between counts from zero. */
static void idle_report(pid_t pid, double seconds)
{
    static struct task before[MAX_TASKS], after[MAX_TASKS];
    const int n0 = read_tasks(pid, before);
    struct timespec pause = {(time_t)seconds, (long)((seconds - (time_t)seconds) * 1e9)};
    while (nanosleep(&pause, &pause) == -1 && errno == EINTR) {
    }
    const int n1 = read_tasks(pid, after);
    long long cpu = 0, switches = 0;
    for (int i = 0; i < n1; ++i) {
        long long cpu0 = 0, switches0 = 0;
        for (int j = 0; j < n0; ++j)
            if (before[j].tid == after[i].tid) {
                cpu0 = before[j].cpu_ns;
                switches0 = before[j].switches;
            }
        cpu += after[i].cpu_ns - cpu0;
        switches += after[i].switches - switches0;
    }
    long long peak = -1;
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE *status = fopen(path, "r");
    if (status) {
        while (fgets(line, sizeof line, status))
            if (sscanf(line, "VmHWM: %lld", &peak) == 1)
                break;
        fclose(status);
    }
    printf("idle_wakeups %lld\nidle_cpu_ms %.3f\nidle_peak_rss_kb %lld\n", switches, cpu / 1e6, peak);
}

static void click(xcb_window_t window, int x, int y)
{
    xcb_translate_coordinates_reply_t *at = xcb_translate_coordinates_reply(
        conn, xcb_translate_coordinates(conn, window, screen->root, x, y), NULL);
    if (!at)
        die("the window went before it could be clicked");
    xcb_test_fake_input(conn, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, screen->root, at->dst_x, at->dst_y, 0);
    xcb_test_fake_input(conn, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(conn, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    free(at);
    free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), NULL));
}

static void end(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, NULL, WNOHANG) == pid)
            return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, NULL, 0);
}

/* Runs the program; the CLOCK_MONOTONIC time of its exec. */
static long long start(char **argv, const char *preload, pid_t *pid)
{
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) == -1)
        die("no pipe");
    *pid = fork();
    if (*pid == -1)
        die("cannot fork");
    if (*pid == 0) {
        close(ready[0]);
        close(xcb_get_file_descriptor(conn));
        const long long at = now_ns();
        char value[32];
        snprintf(value, sizeof value, "%lld", at);
        setenv("KEMDIAL_EXEC_NS", value, 1);
        if (preload)
            setenv("LD_PRELOAD", preload, 1);
        if (write(ready[1], &at, sizeof at) != sizeof at)
            _exit(127);
        execvp(argv[0], argv);
        fprintf(stderr, "xwatch: cannot run %s: %s\n", argv[0], strerror(errno));
        _exit(127);
    }
    close(ready[1]);
    long long at = 0;
    if (read(ready[0], &at, sizeof at) != sizeof at)
        die("the program did not start");
    close(ready[0]);
    return at;
}

int main(int argc, char **argv)
{
    int click_x = -1, click_y = -1;
    double idle = 0;
    const char *preload = NULL;
    int arg = 1;
    for (; arg < argc && argv[arg][0] == '-'; ++arg) {
        if (!strcmp(argv[arg], "--click") && arg + 1 < argc
            && sscanf(argv[arg + 1], "%d,%d", &click_x, &click_y) == 2)
            ++arg;
        else if (!strcmp(argv[arg], "--preload") && arg + 1 < argc)
            preload = argv[++arg];
        else if (!strcmp(argv[arg], "--idle") && arg + 1 < argc && (idle = atof(argv[arg + 1])) > 0)
            ++arg;
        else
            break;
    }
    if (arg >= argc || argv[arg][0] == '-') {
        fprintf(stderr, "usage: xwatch [--preload LIB] [--click X,Y] [--idle SECONDS] PROGRAM [ARG...]\n");
        return 2;
    }

    int screen_number;
    conn = xcb_connect(NULL, &screen_number);
    if (xcb_connection_has_error(conn))
        die("cannot connect to the X display");
    const xcb_setup_t *setup = xcb_get_setup(conn);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    for (int i = 0; i < screen_number; ++i)
        xcb_screen_next(&screens);
    screen = screens.data;
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(conn, &xcb_damage_id);
    if (!damage || !damage->present)
        die("the X server has no DAMAGE extension");
    free(xcb_damage_query_version_reply(conn, xcb_damage_query_version(conn, 1, 1), NULL));
    if (click_x >= 0) {
        const xcb_query_extension_reply_t *test = xcb_get_extension_data(conn, &xcb_test_id);
        if (!test || !test->present)
            die("the X server has no XTEST extension");
    }
    const uint32_t id_mask = setup->resource_id_mask;
    const xcb_window_t wm_base = wm_client_base(screen_number, id_mask);
    const uint32_t root_events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(conn, screen->root, XCB_CW_EVENT_MASK, &root_events);
    free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), NULL)); /* selected before the exec */

    pid_t pid;
    const long long exec_ns = start(argv + arg, preload, &pid);
    xcb_window_t top = XCB_NONE;
    long long map_ns = 0, paint_ns = 0;
    const long long give_up = exec_ns + 30000000000LL;
    struct pollfd fd = {xcb_get_file_descriptor(conn), POLLIN, 0};
    while (!paint_ns) {
        xcb_generic_event_t *event = xcb_poll_for_event(conn);
        if (!event) {
            if (xcb_connection_has_error(conn))
                die("lost the X display");
            if (waitpid(pid, NULL, WNOHANG) == pid) {
                fprintf(stderr, "xwatch: %s ended before its window was painted\n", argv[arg]);
                return 1;
            }
            if (now_ns() > give_up) {
                fprintf(stderr, "xwatch: no window of %s painted within 30 s\n", argv[arg]);
                end(pid);
                return 1;
            }
            poll(&fd, 1, 50);
            continue;
        }
        const long long at = now_ns();
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const xcb_create_notify_event_t *created = (const xcb_create_notify_event_t *)event;
            const xcb_window_t base = created->window & ~id_mask;
            if (!created->override_redirect && base != wm_base && base != setup->resource_id_base)
                watch(created->window);
        } else if (type == XCB_MAP_NOTIFY) {
            const xcb_map_notify_event_t *mapped = (const xcb_map_notify_event_t *)event;
            if (top == XCB_NONE && is_watched(mapped->window)) {
                top = mapped->window;
                map_ns = at;
                if (!one_colour(top)) /* painted before it was mapped, as a background can be */
                    paint_ns = at;
            }
        } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
            const xcb_damage_notify_event_t *damaged = (const xcb_damage_notify_event_t *)event;
            struct watched *w = watched_by_damage(damaged->damage);
            if (w) {
                xcb_damage_subtract(conn, w->damage, XCB_NONE, XCB_NONE);
                if (w->window == top && !one_colour(top))
                    paint_ns = at;
            }
        }
        /* Errors come for windows that went before they could be watched: nothing to do. */
        free(event);
    }
    for (int i = 0; i < window_count; ++i)
        xcb_damage_destroy(conn, windows[i].damage);
    xcb_flush(conn);
    printf("map_ms %.3f\nfirst_paint_ms %.3f\n", (map_ns - exec_ns) / 1e6, (paint_ns - exec_ns) / 1e6);
    fflush(stdout);

    if (click_x >= 0)
        click(top, click_x, click_y);
    if (idle > 0) {
        sleep(2); /* past what start-up and the click still set going */
        idle_report(pid, idle);
    }
    end(pid);
    xcb_disconnect(conn);
    return 0;
}
