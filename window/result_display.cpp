// result_display.cpp: a result box and what assistive technology learns of it.
#include "result_display.h"

#include <QAccessibleValueChangeEvent>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

#include "race_state.h"

namespace kyoso {
namespace {

// The runner's number, or no value while the place is still open.
QVariant RunnerNumber(const QLabel& box) {
    bool isNumber = false;
    const int number = box.text().toInt(&isNumber);
    return isNumber ? QVariant(number) : QVariant();
}

// Qt's own label interface has a name but no value; this one reports the number as both the
// text value and a read-only numeric value from 1 to 8.
class AccessibleResultDisplay final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleResultDisplay(ResultDisplay* box)
        : QAccessibleWidget(box, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return box().text();
        }
        return QAccessibleWidget::text(kind);
    }

    void* interface_cast(QAccessible::InterfaceType kind) override {
        if (kind == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(kind);
    }

    QVariant currentValue() const override { return RunnerNumber(box()); }
    void setCurrentValue(const QVariant&) override {}  // only the race writes results
    QVariant maximumValue() const override { return RunnerCount; }
    QVariant minimumValue() const override { return 1; }
    QVariant minimumStepSize() const override { return 1; }

private:
    const QLabel& box() const { return *static_cast<const QLabel*>(widget()); }
};

QAccessibleInterface* CreateAccessible(const QString&, QObject* object) {
    auto* box = qobject_cast<ResultDisplay*>(object);
    return box != nullptr ? new AccessibleResultDisplay(box) : nullptr;
}

}  // namespace

ResultDisplay::ResultDisplay(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // One factory serves every result box; the first box installs it.
    [[maybe_unused]] static const bool factoryInstalled = [] {
        QAccessible::installFactory(CreateAccessible);
        return true;
    }();
}

void ResultDisplay::showRunner(const QString& runner) {
    if (runner == text()) {
        return;
    }
    setText(runner);
    QAccessibleValueChangeEvent changed(this, RunnerNumber(*this));
    QAccessible::updateAccessibility(&changed);
}

}  // namespace kyoso
