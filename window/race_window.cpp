// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// race_window.cpp: builds the race window from its layout, hands its events to the mid-end and
// shows what the mid-end says.
#include "race_window.h"

#include <QAccessible>
#include <QIcon>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QWindow>
#include <type_traits>

#include "bold_text_style.h"
#include "button_description.h"
#include "game_font.h"
#include "layout_qt.h"
#include "result_display.h"
#include "runner_field.h"
#include "ticker.h"

namespace kyoso {
namespace {

template <typename Label = QLabel>
Label* CreateLabel(const LabelItem& item, QWidget* window) {
    auto* label = new Label(QString::fromUtf8(item.caption), window);
    label->setObjectName(QString::fromUtf8(item.name));
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(item.back.source != Colour::Source::None);
    if (item.border) {
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
    }
    return label;
}

QPushButton* CreateButton(const ButtonItem& item, QWidget* window) {
    auto* button = new QPushButton(QString::fromUtf8(item.caption), window);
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

// The place whose result box `item` is, or -1.
int PlaceOf(const LabelItem& item) {
    for (int place = 0; place < PlaceCount; ++place) {
        if (&item == &ResultBoxes[place]) {
            return place;
        }
    }
    return -1;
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

RaceWindow::RaceWindow(RandomSource& random, QWidget* parent) : QWidget(parent), midEnd_(random) {
    setWindowTitle(QString::fromUtf8(WindowCaption));
    setWindowIcon(CrispIcon(QPixmap(AppIconArt)));
    midEnd_.useDesktopColours(DesktopColoursOf(palette()));
    QPalette field = palette();
    field.setColor(QPalette::Window, Resolve(FieldColour, palette()));
    setPalette(field);
    // The window paints the field itself, with the lines in the same stroke: a tick's frame
    // then opens one painter on the window rather than one for the field and one for the lines.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Restored from maximized, the window shows the whole field at its reference size.
    resize(ToQt(FieldMapping::ReferenceSize()));

    createItems();
    fitField();
    bindEvents();

    // The least size the desktop may give the window follows the screen the window is on.
    fitMinimumSizeToScreen();
    create();
    connect(windowHandle(), &QWindow::screenChanged, this, &RaceWindow::fitMinimumSizeToScreen);

    handle({Input::Kind::Load});
}

void RaceWindow::createItems() {
    // In the order of the mid-end's look of them, which is also the order they stack in.
    ForEachItem([this](const auto& item) {
        using Item = std::decay_t<decltype(item)>;
        if constexpr (std::is_same_v<Item, ButtonItem>) {
            const std::size_t row = ButtonRow(item);
            commands_[row] = CreateButton(item, this);
            descriptions_[row] = new ButtonDescription(commands_[row]);
            items_.push_back(commands_[row]);
            if (row > 0) {
                setTabOrder(commands_[row - 1], commands_[row]);
            }
        } else if (const int place = PlaceOf(item); place >= 0) {
            Label16[place] = CreateLabel<ResultDisplay>(item, this);
            // The heading just made names its result box to a screen reader, which hears the
            // place once.
            labels_.back().first->setBuddy(Label16[place]);
            items_.push_back(Label16[place]);
            labels_.push_back({Label16[place], &item});
        } else {
            QLabel* label = CreateLabel(item, this);
            items_.push_back(label);
            labels_.push_back({label, &item});
        }
    });
    colourLabels();
    // Bold type stays bold at any scale of the field.
    auto* boldText = new BoldTextStyle;
    boldText->setParent(this);
    for (QWidget* item : items_) {
        item->setStyle(boldText);
    }

    // Created last, so that runners pass in front of the labels.
    Image1 = new RunnerField(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QString::fromUtf8(RunnersSpokenName));

    for (std::size_t row = 0; row < Timers.size(); ++row) {
        timers_[row] = new Ticker(this);
        timers_[row]->setObjectName(QString::fromUtf8(Timers[row].name));
    }
}

void RaceWindow::bindEvents() {
    for (std::size_t row = 0; row < Buttons.size(); ++row) {
        connect(commands_[row], &QPushButton::clicked, this, [this, row] {
            handle({Input::Kind::Press, static_cast<int>(row)});
        });
    }
    for (std::size_t row = 0; row < Timers.size(); ++row) {
        connect(timers_[row], &Ticker::timeout, this, [this, row] {
            handle({Input::Kind::Tick, static_cast<int>(row)});
        });
    }
}

void RaceWindow::handle(Input input) {
    apply(midEnd_.handle(input));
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
    ForEachBit(changed.buttonDescriptions, Buttons.size(), [&](std::size_t row) {
        descriptions_[row]->set(ToQt(scene.buttonDescriptions[row]));
    });
    ForEachBit(changed.enabled, Buttons.size(),
               [&](std::size_t row) { commands_[row]->setEnabled(scene.enabled[row]); });
    if (changed.focus && scene.focus != NoButton) {
        commands_[scene.focus]->setFocus();
    }
    // A timer stopped delivers no tick, not even one already due.
    ForEachBit(changed.periods, Timers.size(), [&](std::size_t row) {
        if (scene.periods[row] > 0) {
            timers_[row]->start(scene.periods[row]);
        } else {
            timers_[row]->stop();
        }
    });
}

void RaceWindow::fitField() {
    const FieldLook& look = midEnd_.fit(FromQt(size()));
    // The window's own face, which the items without a face of their own inherit.
    setFont(GameFont(look.windowFace));
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const ItemLook& item = look.items[i];
        items_[i]->setGeometry(ToQt(item.box));
        items_[i]->setFont(GameFont(item.face));
        if (item.border > 0) {
            static_cast<QFrame*>(items_[i])->setLineWidth(item.border);
        }
    }
    Image1->setGeometry(rect());
    Image1->fit(look.runnerSide, ToQt(midEnd_.scene().runners));
}

void RaceWindow::colourLabels() {
    for (const auto& [label, item] : labels_) {
        const LabelColours colours = midEnd_.coloursOf(*item);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, ToQt(colours.text));
        if (colours.ownBack) {
            palette.setColor(QPalette::Window, ToQt(colours.back));
        }
        label->setPalette(palette);
    }
}

void RaceWindow::fitMinimumSizeToScreen() {
    setMinimumSize(ToQt(FieldMapping::ReferenceSize()).boundedTo(screen()->availableSize()));
}

// The desktop's colours changed while the game runs: the labels that take theirs follow.
void RaceWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) {
        midEnd_.useDesktopColours(DesktopColoursOf(palette()));
        colourLabels();
    }
    QWidget::changeEvent(event);
}

// A change of size only lays the field out afresh: the game and its timers carry on untouched.
void RaceWindow::resizeEvent(QResizeEvent*) {
    if (FieldMapping::Fitting(FromQt(size())) != midEnd_.look().mapping) {
        fitField();
    }
}

void RaceWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QColor field = palette().color(QPalette::Window);
    std::array<std::pair<QRect, QColor>, Lines.size()> strokes;
    for (std::size_t l = 0; l < Lines.size(); ++l) {
        strokes[l] = {ToQt(midEnd_.look().lines[l]), Resolve(Lines[l].colour, palette())};
    }
    // A tick repaints a few runners' places scattered over the field. Each place under a clip of
    // its own is filled outright; under the clip of the whole scattered area the painter would
    // fill it row by row, matching each row against the area.
    for (const QRect& r : event->region()) {
        painter.setClipRect(r);
        painter.fillRect(r, field);
        for (const auto& [stroke, colour] : strokes) {
            if (stroke.intersects(r)) {
                painter.fillRect(stroke & r, colour);
            }
        }
    }
}

}  // namespace kyoso
