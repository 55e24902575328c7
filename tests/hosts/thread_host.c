/* A C host with threads of its own. Each argument is one step, taken in order:
 *   main        call ShowMyDialog on the main thread
 *   thread      call it on a new thread, and wait for that thread to end
 *   worker      call it on the worker thread: one thread, started at its first step, that
 *               makes every "worker" call
 *   wait        read a line from standard input before going on
 *   background  start a thread that reads a line from standard input, then calls, while the
 *               steps after this one go on; it is waited for at the end
 *   NAME=VALUE  set the environment variable NAME, DISPLAY for one, for the calls after it
 *   keep        as background, and then keeps the text it got: after a second line it writes
 *               "kept: TEXT", read again through the same pointer
 * After each call, "STEP: DESCRIPTION" is written to standard output at once.
 */
#include <kemdial.h>

#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t changed = PTHREAD_COND_INITIALIZER;
static int worker_calls_asked, worker_calls_done;

static const char *call(const char *step)
{
    const char *description = ShowMyDialog();
    pthread_mutex_lock(&lock);
    printf("%s: %s\n", step, description ? description : "(null)");
    fflush(stdout);
    pthread_mutex_unlock(&lock);
    return description;
}

static void wait_for_line(void)
{
    char line[64];
    if (!fgets(line, sizeof line, stdin))
        line[0] = '\0';
}

static void *thread_call(void *step)
{
    call(step);
    return NULL;
}

static void *background_call(void *step)
{
    wait_for_line();
    call(step);
    return NULL;
}

static void *keep_call(void *step)
{
    wait_for_line();
    const char *description = call(step);
    wait_for_line();
    pthread_mutex_lock(&lock);
    printf("kept: %s\n", description ? description : "(null)");
    fflush(stdout);
    pthread_mutex_unlock(&lock);
    return NULL;
}

static void *worker(void *unused)
{
    (void)unused;
    pthread_mutex_lock(&lock);
    for (;;) {
        while (worker_calls_done == worker_calls_asked)
            pthread_cond_wait(&changed, &lock);
        pthread_mutex_unlock(&lock);
        call("worker");
        pthread_mutex_lock(&lock);
        ++worker_calls_done;
        pthread_cond_broadcast(&changed);
    }
    return NULL;
}

int main(int argc, char **argv)
{
    pthread_t background[8], worker_thread;
    int backgrounds = 0, worker_started = 0;
    for (int i = 1; i < argc; ++i) {
        const char *step = argv[i];
        if (strcmp(step, "main") == 0) {
            call(step);
        } else if (strcmp(step, "thread") == 0) {
            pthread_t thread;
            pthread_create(&thread, NULL, thread_call, (void *)step);
            pthread_join(thread, NULL);
        } else if (strcmp(step, "worker") == 0) {
            if (!worker_started)
                worker_started = pthread_create(&worker_thread, NULL, worker, NULL) == 0;
            pthread_mutex_lock(&lock);
            ++worker_calls_asked;
            pthread_cond_broadcast(&changed);
            while (worker_calls_done != worker_calls_asked)
                pthread_cond_wait(&changed, &lock);
            pthread_mutex_unlock(&lock);
        } else if (strchr(step, '=')) {
            putenv(argv[i]);
        } else if (strcmp(step, "wait") == 0) {
            wait_for_line();
        } else if (strcmp(step, "background") == 0 && backgrounds < 8) {
            pthread_create(&background[backgrounds++], NULL, background_call, (void *)step);
        } else if (strcmp(step, "keep") == 0 && backgrounds < 8) {
            pthread_create(&background[backgrounds++], NULL, keep_call, (void *)step);
        } else {
            fprintf(stderr, "thread_host: unknown step '%s'\n", step);
            return 2;
        }
    }
    for (int i = 0; i < backgrounds; ++i)
        pthread_join(background[i], NULL);
    /* The worker waits for more calls for ever; ending the process ends it. */
    return 0;
}
