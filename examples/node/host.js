// Shows the Kemdial window once and prints the description it returns. Run it with
// `npm install && node host.js`; libKemdial.so.1 must be where the loader looks (under /usr, or
// in a folder on LD_LIBRARY_PATH).
const koffi = require('koffi');

const kemdial = koffi.load('libKemdial.so.1');
const libc = koffi.load('libc.so.6');
// Declared as a plain pointer, not `const char *`: koffi would decode that as UTF-8, and the
// text is Windows-1251 (each Cyrillic letter and each 0xA0 would become U+FFFD).
const ShowMyDialog = kemdial.func('const void *ShowMyDialog(void)');
const strlen = libc.func('size_t strlen(const void *)');

// Make every call synchronously, on the main thread: an `.async` call runs on a worker thread,
// shows no window and returns the previous description, which looks just like a new one.
const text = ShowMyDialog(); // owned by the library, valid until its next call
const bytes = Uint8Array.from(koffi.decode(text, 'uint8_t', Number(strlen(text))));
console.log(new TextDecoder('windows-1251').decode(bytes));
