// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// race_window.cpp: builds the race window from the mid-end's look of it, hands its events to the
// mid-end and shows what the mid-end says.
#include "race_window.h"

#include <QAccessible>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QWindow>
#include <type_traits>

#include "alarm.h"
#include "button_description.h"
#include "clock.h"
#include "field_style.h"
#include "game_font.h"
#include "layout_qt.h"
#include "notice.h"
#include "result_display.h"
#include "runner_field.h"

namespace kyoso {
namespace {

template <typename Label = QLabel>
Label* CreateLabel(const ItemLook& item, QWidget* window) {
    auto* label = new Label(QString::fromUtf8(item.words), window);
    label->setObjectName(QString::fromUtf8(item.name));
    label->setAlignment(ToQt(item.align));
    label->setAutoFillBackground(item.back.has_value());
    if (item.borderWidth > 0) {
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
    }
    return label;
}

QPushButton* CreateButton(const ItemLook& item, QWidget* window) {
    auto* button = new QPushButton(QString::fromUtf8(item.words), window);
    button->setObjectName(QString::fromUtf8(item.name));
    button->setAccessibleName(QString::fromUtf8(item.spokenName));
    return button;
}

// The 32 by 32 icon with copies enlarged block by block, so that a dense screen's title bar or
// task switcher picks a crisp copy rather than smoothing the art itself.
QIcon CrispIcon(const QPixmap& art) {
    QIcon icon;
    for (const int scale : {1, 2, 4}) {
        icon.addPixmap(
            art.scaled(art.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    return icon;
}

// Each bit set in `bits`, from the lowest.
template <typename Visit>
void ForEachBit(std::uint32_t bits, std::size_t count, Visit visit) {
    for (std::size_t i = 0; i < count; ++i) {
        if (bits & (1u << i)) {
            visit(i);
        }
    }
}

}  // namespace

RaceWindow::RaceWindow(RandomSource& random, const Clock& clock, QWidget* parent)
    : QWidget(parent), midEnd_(random), clock_(clock) {
    setWindowTitle(QString::fromUtf8(WindowCaption));
    setWindowIcon(CrispIcon(QPixmap(AppIconArt)));
    midEnd_.useDesktopColours(DesktopColoursOf(palette()));
    // Restored from maximized, the window shows the whole field at its reference size.
    resize(ToQt(FieldMapping::ReferenceSize()));

    createItems();
    draw(midEnd_.fit(FromQt(size())));
    bindEvents();

    // The least size the desktop may give the window follows the screen the window is on.
    create();
    connect(windowHandle(), &QWindow::screenChanged, this, &RaceWindow::fitMinimumSize);

    handle(Input::Kind::Load);
}

void RaceWindow::createItems() {
    // In the order of the mid-end's look of them, which is also the order they stack in and a
    // screen reader reads them.
    for (const ItemLook& item : midEnd_.look().items) {
        const int row = item.where.row;
        QWidget* widget = nullptr;
        if (item.kind == ItemLook::Kind::Button) {
            commands_[row] = CreateButton(item, this);
            descriptions_[row] =
                new ButtonDescription(commands_[row], QString::fromUtf8(item.description));
            if (row > 0) {
                setTabOrder(commands_[row - 1], commands_[row]);
            }
            widget = commands_[row];
        } else if (item.where.table == ItemTable::ResultBox) {
            Label16[row] = CreateLabel<ResultDisplay>(item, this);
            widget = Label16[row];
        } else if (item.where.table == ItemTable::PickLine) {
            pickLines_[row] = CreateLabel(item, this);
            pickLines_[row]->setVisible(!pickLines_[row]->text().isEmpty());
            widget = pickLines_[row];
        } else {
            widget = CreateLabel(item, this);
        }
        // A heading names the item just after it to a screen reader, which hears it once.
        if (IsHeaded(item.where.table)) {
            static_cast<QLabel*>(items_.back())->setBuddy(widget);
        }
        items_.push_back(widget);
    }
    // Bold type stays bold at any scale of the field, and borders take their own colour.
    auto* style = new FieldStyle(midEnd_.look().boldStroke);
    style->setParent(this);
    for (QWidget* item : items_) {
        item->setStyle(style);
    }

    // The field and its runners, which the look stacks with the items.
    Image1 = new RunnerField(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QString::fromUtf8(midEnd_.look().runnersName));
    stack();

    alarm_ = new Alarm(this);
    alarm_->setObjectName(QStringLiteral("Alarm"));
    notice_ = new Notice(this);
    notice_->setObjectName(QStringLiteral("Notice"));
}

// Each layer over the one before, as the look stacks them. The field's lines and runners are one
// layer of widgets, the field beneath them; the window has no note to show, since it always runs
// the game.
void RaceWindow::stack() {
    for (const Layer layer : midEnd_.look().stacking) {
        if (layer == Layer::Items) {
            for (QWidget* item : items_) {
                item->raise();
            }
        } else if (layer == Layer::Pictures) {
            Image1->raise();
        }
    }
}

void RaceWindow::bindEvents() {
    for (std::size_t row = 0; row < Buttons.size(); ++row) {
        connect(commands_[row], &QPushButton::clicked, this,
                [this, row] { handle(Input::Kind::Press, static_cast<int>(row)); });
    }
    connect(alarm_, &Alarm::rang, this, [this] { handle(Input::Kind::Wake); });
}

void RaceWindow::handle(Input::Kind kind, int row) {
    apply(midEnd_.handle({kind, row, clock_.nowMs()}));
}

void RaceWindow::apply(const SceneChanges& changed) {
    const Scene& scene = midEnd_.scene();
    if (changed.runners != 0) {
        Image1->placeRunners(ToQt(scene.runners));
    }
    ForEachBit(changed.results, PlaceCount,
               [&](std::size_t place) { Label16[place]->showRunner(ToQt(scene.results[place])); });
    // A runner's description is read from the mid-end as a screen reader asks for it; it is
    // told only that the description changed.
    if (changed.runnerDescriptions != 0 && QAccessible::isActive()) {
        QAccessibleInterface* runners = QAccessible::queryAccessibleInterface(Image1);
        ForEachBit(changed.runnerDescriptions, RunnerCount, [&](std::size_t i) {
            QAccessibleEvent event(runners->child(static_cast<int>(i)),
                                   QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&event);
        });
    }
    // Said once, by one means. Where the focus moves with it, as the race ends, the button the
    // focus comes to tells it as its description, given before the focus arrives, so that a
    // screen reader reads it as the focus arrives; once it is over, every button says again what
    // it does. Where the focus stays, as a pick is made, a notice says it.
    if (changed.announcement) {
        const bool withTheFocus = changed.focus || scene.announcement.empty();
        for (std::size_t row = 0; row < Buttons.size(); ++row) {
            const bool tells = withTheFocus && static_cast<int>(row) == scene.focus;
            descriptions_[row]->tell(tells ? ToQt(scene.announcement) : QString());
        }
        notice_->say(withTheFocus ? QString() : ToQt(scene.announcement));
    }
    // A line with nothing to tell is hidden rather than drawn empty: it stands across the middle
    // of the field, where the wandering runners would have it painted again and again.
    ForEachBit(changed.pickLines, PickLines.size(), [&](std::size_t row) {
        pickLines_[row]->setText(ToQt(scene.pickLines[row]));
        pickLines_[row]->setVisible(!scene.pickLines[row].empty());
    });
    if (changed.pick) {
        markPick();
    }
    ForEachBit(changed.enabled, Buttons.size(),
               [&](std::size_t row) { commands_[row]->setEnabled(scene.enabled[row]); });
    if (changed.focus) {
        commands_[scene.focus]->setFocus();
    }
    if (changed.wake) {
        alarm_->set(scene.wakeAtMs, clock_);
    }
}

void RaceWindow::draw(const FieldLook& look) {
    // The window's own face, which the items without a face of their own inherit.
    setFont(GameFont(look.windowFont));
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const ItemLook& item = look.items[i];
        QWidget* widget = items_[i];
        widget->setGeometry(ToQt(item.box));
        widget->setFont(GameFont(item.font));
        QPalette palette = widget->palette();
        if (item.kind == ItemLook::Kind::Button) {
            palette.setColor(QPalette::Disabled, QPalette::ButtonText, ToQt(*item.disabledText));
            widget->setPalette(palette);
            continue;
        }
        palette.setColor(QPalette::WindowText, ToQt(*item.text));
        palette.setColor(FieldStyle::BorderRole, ToQt(item.borderColour));
        if (item.back) {
            palette.setColor(QPalette::Window, ToQt(*item.back));
        }
        widget->setPalette(palette);
        if (item.borderWidth > 0) {
            static_cast<QFrame*>(widget)->setLineWidth(item.borderWidth);
        }
    }
    Image1->setGeometry(rect());
    Image1->draw(look, ToQt(midEnd_.scene().runners));
    markPick();
    fitMinimumSize();
}

void RaceWindow::markPick() {
    const int pick = midEnd_.scene().pick;
    Image1->mark(pick);
    // A screen reader hears which runner is picked from the runners' own state.
    if (pick != marked_ && QAccessible::isActive()) {
        QAccessibleInterface* runners = QAccessible::queryAccessibleInterface(Image1);
        for (const int runner : {marked_, pick}) {
            if (runner != NoRunner) {
                QAccessible::State pressed;
                pressed.checked = true;
                pressed.pressed = true;
                QAccessibleStateChangeEvent event(runners->child(runner), pressed);
                QAccessible::updateAccessibility(&event);
            }
        }
    }
    marked_ = pick;
}

// A click on a runner picks it, or gives it up if it was picked: the runners' layer lets clicks
// through to what lies beneath, and those on no button come here.
void RaceWindow::mousePressEvent(QMouseEvent* event) {
    const int runner = Image1->runnerAt(event->position().toPoint());
    if (runner != NoRunner) {
        pick(runner);
    }
    QWidget::mousePressEvent(event);
}

// The keys 1 to 8, on the top row or the keypad, pick a runner by its lane; 0 gives the pick up.
// The focused button lets them through to here.
void RaceWindow::keyPressEvent(QKeyEvent* event) {
    const int digit = event->key() - Qt::Key_0;
    if (digit >= 0 && digit <= RunnerCount && (event->modifiers() & ~Qt::KeypadModifier) == 0) {
        pick(digit == 0 ? NoRunner : digit - 1);
        return;
    }
    QWidget::keyPressEvent(event);
}

void RaceWindow::fitMinimumSize() {
    setMinimumSize(ToQt(midEnd_.look().leastClient).boundedTo(screen()->availableSize()));
}

// The desktop's colours changed while the game runs: the items that take them follow.
void RaceWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) {
        draw(midEnd_.useDesktopColours(DesktopColoursOf(palette())));
    }
    QWidget::changeEvent(event);
}

// A change of size only lays the field out afresh: the game and its timers carry on untouched.
void RaceWindow::resizeEvent(QResizeEvent*) {
    if (FieldMapping::Fitting(FromQt(size())) != midEnd_.look().mapping) {
        draw(midEnd_.fit(FromQt(size())));
    }
}

}  // namespace kyoso
