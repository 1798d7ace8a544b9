// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// race_window.cpp: builds the race window from its layout and runs the game on its events.
#include "race_window.h"

#include <QIcon>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QWindow>

#include "accessibility.h"
#include "bold_text_style.h"
#include "game_font.h"
#include "layout_qt.h"
#include "legible_colour.h"
#include "result_display.h"
#include "runner_field.h"
#include "spoken.h"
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

// Gives a label its colours. A text colour that the desktop chooses may be one that hardly
// shows on the label's own fixed back: it keeps its hue but is lightened or darkened as far as
// it takes to read.
void ColourLabel(QLabel& label, const LabelItem& item, const QPalette& desktop) {
    QPalette palette = label.palette();
    QColor text = Resolve(item.text, desktop);
    if (item.back.source != Colour::Source::None) {
        const QColor back = Resolve(item.back, desktop);
        palette.setColor(QPalette::Window, back);
        if (item.text.source != Colour::Source::Fixed) {
            text = LegibleOn(text, back);
        }
    }
    palette.setColor(QPalette::WindowText, text);
    label.setPalette(palette);
}

QPushButton* CreateButton(const ButtonItem& item, QWidget* window) {
    auto* button = new QPushButton(QString::fromUtf8(item.caption), window);
    button->setObjectName(QString::fromUtf8(item.name));
    button->setAccessibleName(QString::fromUtf8(item.spokenName));
    button->setAccessibleDescription(QString::fromUtf8(item.description));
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

void Follow(Ticker& timer, const IntervalTimer& model) {
    if (!model.running()) {
        timer.stop();
    } else if (!timer.isActive() || timer.interval() != model.Interval) {
        timer.start(model.Interval);
    }
}

}  // namespace

RaceWindow::RaceWindow(RandomSource& random, QWidget* parent) : QWidget(parent), random_(random) {
    InstallAccessibility();
    setWindowTitle(QString::fromUtf8(WindowCaption));
    setWindowIcon(CrispIcon(QPixmap(AppIconArt)));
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

    // The window's Load.
    OnLoad(state_);
    present();
}

void RaceWindow::createItems() {
    const auto addLabel = [this](const LabelItem& item, QLabel* label) {
        placed_.push_back({label, item.place, item.face, item.border});
        labels_.push_back({label, &item});
        return label;
    };
    for (const LabelItem& item : FieldLabels) {
        addLabel(item, CreateLabel(item, this));
    }
    for (const LabelItem& item : LaneLabels) {
        addLabel(item, CreateLabel(item, this));
    }
    for (int place = 0; place < PlaceCount; ++place) {
        QLabel* heading = addLabel(PlaceHeadings[place], CreateLabel(PlaceHeadings[place], this));
        Label16[place] = CreateLabel<ResultDisplay>(ResultBoxes[place], this);
        addLabel(ResultBoxes[place], Label16[place]);
        // The heading names its result box to a screen reader, which hears the place once.
        heading->setBuddy(Label16[place]);
    }
    colourLabels();

    std::array<QPushButton*, Buttons.size()> buttons{};
    for (std::size_t b = 0; b < Buttons.size(); ++b) {
        buttons[b] = CreateButton(Buttons[b], this);
        placed_.push_back({buttons[b], Buttons[b].place, Buttons[b].face, false});
    }
    Command1 = buttons[0];
    Command2 = buttons[1];
    Command3 = buttons[2];
    // Bold type stays bold at any scale of the field.
    auto* boldText = new BoldTextStyle;
    boldText->setParent(this);
    for (const PlacedItem& item : placed_) {
        item.widget->setStyle(boldText);
    }
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);

    // Created last, so that runners pass in front of the labels.
    Image1 = new RunnerField(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QString::fromUtf8(RunnersSpokenName));

    Timer2 = new Ticker(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer3 = new Ticker(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
}

void RaceWindow::bindEvents() {
    connect(Command1, &QPushButton::clicked, this, [this] {
        OnReady(state_);
        present();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        OnGo(state_);
        present();
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        OnReset(state_, random_);
        present();
    });
    connect(Timer2, &Ticker::timeout, this, [this] {
        OnWanderTick(state_, random_);
        present();
    });
    connect(Timer3, &Ticker::timeout, this, [this] {
        OnRaceTick(state_, random_);
        present();
    });
}

void RaceWindow::fitField() {
    mapping_ = FieldMapping::Fitting(FromQt(size()));
    // The window's own face, which the items without a face of their own inherit.
    setFont(GameFont(mapping_.face(WindowFace)));
    for (const PlacedItem& item : placed_) {
        item.widget->setGeometry(ToQt(mapping_.rect(item.place)));
        if (item.face.points > 0) {
            item.widget->setFont(GameFont(mapping_.face(item.face)));
        }
        if (item.border) {
            static_cast<QFrame*>(item.widget)->setLineWidth(mapping_.stroke(1));
        }
    }
    Image1->setGeometry(rect());
    Image1->fit(mapping_.size(RunnerTwips, RunnerTwips).width, runnerPlaces());
}

void RaceWindow::colourLabels() {
    for (const auto& [label, item] : labels_) {
        ColourLabel(*label, *item, palette());
    }
}

void RaceWindow::fitMinimumSizeToScreen() {
    setMinimumSize(ToQt(FieldMapping::ReferenceSize()).boundedTo(screen()->availableSize()));
}

std::array<QPoint, RunnerCount> RaceWindow::runnerPlaces() const {
    std::array<QPoint, RunnerCount> places;
    for (int i = 0; i < RunnerCount; ++i) {
        const Picture& runner = state_.window.Image1[i];
        places[i] = ToQt(mapping_.point(runner.Left, runner.Top));
    }
    return places;
}

void RaceWindow::present() {
    const WindowModel& model = state_.window;
    Image1->placeRunners(runnerPlaces());
    for (int place = 0; place < PlaceCount; ++place) {
        Label16[place]->showRunner(QString::fromStdString(model.Label16[place].Caption));
    }
    const std::array<Standing, RunnerCount> standings = StandingsOf(model);
    Image1->setStandings(standings);
    // A screen reader says what the focus comes to, and the focus comes to "もう一度" as the race
    // ends: while it can be pressed, it tells the results.
    if (model.Command3.Enabled != Command3->isEnabled()) {
        Command3->setAccessibleDescription(model.Command3.Enabled
                                               ? ToQt(ResultsSpoken(standings))
                                               : QString::fromUtf8(Buttons[2].description));
    }

    const std::array<std::pair<QPushButton*, bool>, 3> buttons = {{
        {Command1, model.Command1.Enabled},
        {Command2, model.Command2.Enabled},
        {Command3, model.Command3.Enabled},
    }};
    for (const auto& [button, enabled] : buttons) {
        button->setEnabled(enabled);
    }
    // The keyboard follows the game: the focus sits on the button that is enabled, so that
    // Space alone plays round after round.
    for (const auto& [button, enabled] : buttons) {
        if (enabled && focusWidget() != button) {
            button->setFocus();
            break;
        }
    }

    // A stopped timer delivers no tick, not even one already due.
    Follow(*Timer2, model.Timer2);
    Follow(*Timer3, model.Timer3);
}

// The desktop's colours changed while the game runs: the labels that take theirs follow.
void RaceWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) {
        colourLabels();
    }
    QWidget::changeEvent(event);
}

// A change of size only lays the field out afresh: the game and its timers carry on untouched.
void RaceWindow::resizeEvent(QResizeEvent*) {
    if (FieldMapping::Fitting(FromQt(size())) != mapping_) {
        fitField();
    }
}

void RaceWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QColor field = palette().color(QPalette::Window);
    const int width = mapping_.stroke(LinePixels);
    std::array<std::pair<QRect, QColor>, Lines.size()> strokes;
    for (std::size_t l = 0; l < Lines.size(); ++l) {
        const QPoint top = ToQt(mapping_.point(Lines[l].x, Lines[l].top));
        const QPoint bottom = ToQt(mapping_.point(Lines[l].x, Lines[l].bottom));
        strokes[l] = {QRect(top.x() - width / 2, top.y(), width, bottom.y() - top.y()),
                      Resolve(Lines[l].colour, palette())};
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
