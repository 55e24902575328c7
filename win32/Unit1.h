#pragma once

#include "Controls.h"
#include "core/Composers.h"
#include "core/Form.h"
#include "core/Preview.h"
#include "core/Reactions.h"
#include "core/Refresh.h"
#include "core/State.h"
#include "core/UpDown.h"

#include <windows.h>

#include <oleacc.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

using kemdial::PageMode;
using kemdial::ResultText;

// The entry window, built with CreateWindowEx from the form's table: the Win32 controls, their
// wiring to the handlers' rules, and what the composers are given to read.
class TForm1
{
public:
    TForm1();
    ~TForm1();
    TForm1(const TForm1 &) = delete;
    TForm1 &operator=(const TForm1 &) = delete;

    // Shows the window modally: the thread's other windows are disabled until it closes, by
    // "Далее" or by the close box.
    void ShowModal();

    void obrabotka();
    void obrabotkaCPU();
    void Timer1Timer();

    // Runs a handler of this window, as its control's event does; checked is the state of the
    // check box that raised it.
    void react(std::string_view handler, bool checked = false);

private:
    void runTimer1(bool run);
    struct Item {
        const kemdial::Control *control = nullptr;
        HWND window = nullptr;
        HFONT font = nullptr;
        COLORREF fontColour = 0, colour = 0;
        Picture picture;
        std::wstring lines[2]; // a strip's, as it draws them
    };

    static LRESULT CALLBACK formProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK controlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR id, DWORD_PTR form);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleControl(Item &item, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleEdit(Item &combo, HWND edit, UINT message, WPARAM wParam, LPARAM lParam);

    void createChooser();
    void createPages();
    void stackAll();
    void createControl(size_t index);
    void stack(std::string_view parent);
    void nameForScreenReaders();
    HFONT font(const kemdial::Control &control);
    HBRUSH brush(COLORREF colour);
    int scale(int designed) const { return kemdial::scaled(designed, m_textHeight); }

    void command(Item &item, int code);
    void widenList(Item &combo);
    bool keyboard(const MSG &message);
    void moveFocus(const Item *from, bool forward);
    bool isStop(const Item &item) const;
    void click(const Item &item);
    void apply(const kemdial::Effect &effect);
    void showPage(Item &page);
    void close();

    void step(size_t upDown, int delta);
    void writeUpDown(size_t upDown);
    void complete(Item &combo, HWND edit);

    void readFields(std::string_view page);
    void showPreview(Item &strip);
    void paintStrip(Item &strip, HDC dc);
    void paintPicture(Item &picture, HDC dc);

    Item *item(std::string_view name);
    Item *itemOf(HWND window);

    HWND m_window = nullptr;
    HWND m_owner = nullptr; // the host's window that was active when the call was made
    int m_dpi = 96;
    int m_textHeight = kemdial::DesignedTextHeight; // the window font's
    std::vector<Item> m_items; // in the table's order
    std::map<std::pair<int, bool>, HFONT> m_fonts;
    std::map<COLORREF, HBRUSH> m_brushes;
    std::map<size_t, kemdial::UpDown> m_upDowns; // by the up-down's place in the table
    std::map<const Item *, size_t> m_associates;  // an edit's up-down
    IAccPropServices *m_accessibility = nullptr;
    kemdial::Grouping m_grouping;

    // The controls the composers read, page by page.
    std::map<std::string_view, std::vector<Item *>> m_inputs;
    kemdial::Fields m_fields;
    kemdial::Refresh m_refresh;

    bool m_pagesCreated = false;
    bool m_pageShown = false;
    bool m_closed = false;
    HWND m_focus = nullptr; // the control that has the focus while the window is not active

    // What the strip was last given and shows, and the window whose font measured it.
    kemdial::Preview m_preview;
    const Item *m_stripShown = nullptr;
    const TForm1 *m_measurer = nullptr;
};

extern TForm1 *Form1; // the window of the newest call
