// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// accessibility.cpp: the game's items as a screen reader finds them.
#include "accessibility.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QGuiApplication>

#include "accessible_runners.h"
#include "label_characters.h"
#include "layout.h"
#include "notice.h"
#include "race_window.h"
#include "result_display.h"
#include "runner_field.h"

namespace kyoso {
namespace {

// The game itself, by the name the desktop shows and what it is, rather than the program's file.
class AccessibleGame final : public QAccessibleApplication {
public:
    QString text(QAccessible::Text kind) const override {
        switch (kind) {
            case QAccessible::Name:
                return QGuiApplication::applicationDisplayName();
            case QAccessible::Description:
                return QString::fromUtf8(GameSummary);
            default:
                return QAccessibleApplication::text(kind);
        }
    }
};

// A result box is read-only text, the runner's number or nothing. It has no name of its own: the
// heading of its place is its label, so the place is heard once, from the heading, and not again
// from the box. Nothing to press, and no number when the place is still open.
class AccessibleResultBox final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleResultBox(ResultDisplay* box)
        : QAccessibleWidget(box, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? QString() : QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType kind) override {
        if (kind == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(kind);
    }

    // The text: the runner's number. No caret, no selection, nothing to scroll to.
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(shown().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    int selectionCount() const override { return 0; }
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    // Where each character is on the screen: a screen reader reviewing the screen leaves out
    // text it cannot place.
    QRect characterRect(int offset) const override {
        const QRect drawn = CharacterRect(*label(), offset);
        return drawn.isEmpty() ? QRect() : drawn.translated(widget()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override {
        return CharacterAt(*label(), widget()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

private:
    const QLabel* label() const { return static_cast<const QLabel*>(widget()); }
    QString shown() const { return label()->text(); }
};

QAccessibleInterface* Present(const QString&, QObject* object) {
    if (object == qApp) {
        return new AccessibleGame;
    }
    if (auto* window = qobject_cast<RaceWindow*>(object)) {
        // A frame, captioned like the window, rather than the filler of a plain widget.
        return new QAccessibleWidget(window, QAccessible::Window);
    }
    if (auto* box = qobject_cast<ResultDisplay*>(object)) {
        return new AccessibleResultBox(box);
    }
    if (auto* field = qobject_cast<RunnerField*>(object)) {
        return new AccessibleRunnerLayer(field);
    }
    if (auto* notice = qobject_cast<Notice*>(object)) {
        return new QAccessibleWidget(notice, QAccessible::Notification);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibility() {
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(Present);
        return true;
    }();
}

}  // namespace kyoso
