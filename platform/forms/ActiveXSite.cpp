#include "platform/forms/ActiveXSite.h"

#include "platform/com/StdFont.h"
#include "platform/forms/Form.h"
#include "platform/forms/OleColor.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <cmath>

namespace platform::forms {

// Watches the site's widget (its size, and keys that come up from the control's windows), the
// application's key events (those of the control's windows, for the form's preview) and the
// application's focus.
class ActiveXSite::Watcher : public QObject {
public:
    explicit Watcher(ActiveXSite& site)
        : site_(site)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
        if (watched == site_.widget()) {
            if (event->type() == QEvent::Resize)
                site_.controlResized();
            // While the control is live the focus is in its windows, so a key here has come up
            // from them: it stops here, as a component's keys never reach its container's window
            // (the form would take a Tab that the control let pass for a move of its own).
            return key && site_.Live();
        }
        // Keys of any of the control's windows (its own, its page views, the fields its pages
        // make and destroy), seen by the application before the window's own filters: the form
        // previews each once, where it is delivered first, before the control.
        if (key && watched->isWidgetType() && site_.ownsWindow(static_cast<QWidget*>(watched))) {
            auto* window = static_cast<QWidget*>(watched);
            // A key a window lets pass goes on to its parent as the same event.
            const bool passedOn
                = event == lastKey_ && lastReceiver_ && lastReceiver_->parentWidget() == window;
            lastKey_ = event;
            lastReceiver_ = window;
            if (passedOn)
                return false;
            // A handler may show another page, which destroys the field the key was meant for:
            // then the key ends here, as Qt must not deliver it to a window that is gone.
            QPointer<QObject> receiver = watched;
            const bool consumed = site_.previewKey(static_cast<QKeyEvent*>(event));
            return consumed || !receiver;
        }
        return false;
    }

    void focusChanged(QWidget* old, QWidget* now)
    {
        QWidget* site = site_.widget();
        auto inside = [site](QWidget* w) { return w && w != site && site->isAncestorOf(w); };
        if (site_.Live() && inside(now) && !inside(old))
            site_.focusEntered();
    }

private:
    ActiveXSite& site_;
    // The key event last seen and the window it went to.
    const QEvent* lastKey_ = nullptr;
    QPointer<QWidget> lastReceiver_;
};

namespace {

// The form's font as a font object, the ambient font of its controls.
com::ComPtr<com::IDispatch> fontObject(const QFont& font)
{
    com::FONTDESC desc;
    desc.name = font.family().toStdU16String();
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
    desc.size.int64 = std::llround(points * 10000);
    desc.weight = font.bold() ? com::FW_BOLD : com::FW_NORMAL;
    desc.italic = font.italic();
    desc.underline = font.underline();
    desc.strikethrough = font.strikeOut();
    com::ComPtr<com::IDispatch> object;
    com::OleCreateFontIndirect(desc, com::IDispatch::iid, object.putVoid());
    return object;
}

com::ComPtr<com::AmbientClientSite> ambientsOf(const Form& form)
{
    com::ComPtr<com::AmbientClientSite> site = com::makeObject<com::AmbientClientSite>();
    if (!site)
        return site;
    site->setUserMode(true);
    site->setFont(fontObject(form.font()).get());
    site->setBackColor(
        static_cast<com::OLE_COLOR>(fromQColor(form.palette().color(QPalette::Window))));
    site->setForeColor(
        static_cast<com::OLE_COLOR>(fromQColor(form.palette().color(QPalette::WindowText))));
    return site;
}

} // namespace

ActiveXSite::ActiveXSite(Form& form, const QString& name, const QString& progId,
    std::vector<com::SavedProperty> savedProperties)
    : WidgetSite(form, name, new QWidget)
    , progId_(progId)
    , savedProperties_(std::move(savedProperties))
    , watcher_(new Watcher(*this))
{
    widget()->installEventFilter(watcher_);
    qApp->installEventFilter(watcher_);
    QObject::connect(qApp, &QApplication::focusChanged, watcher_,
        [watcher = watcher_](QWidget* old, QWidget* now) { watcher->focusChanged(old, now); });
}

// The control goes before WidgetSite deletes the widget that holds its window.
ActiveXSite::~ActiveXSite()
{
    delete watcher_;
    if (com::SinkDispatch* sink = control_.events()) {
        for (const auto& entry : handlers_)
            sink->on(entry.first, nullptr);
    }
    widget()->setFocusProxy(nullptr);
    control_.destroy();
}

QString ActiveXSite::PanelText() const
{
    return panel_ ? panel_->text() : QString();
}

void ActiveXSite::on(com::DISPID id, EventHandler handler)
{
    handlers_[id] = std::move(handler);
    if (com::SinkDispatch* sink = control_.events())
        connect(*sink, id);
}

void ActiveXSite::formLoading()
{
    if (Live())
        return;
    com::SitedControl::Setup setup;
    setup.progId = progId_.toStdU16String();
    setup.clientSite = ambientsOf(Parent());
    setup.savedProperties = savedProperties_;
    setup.connectEvents = [this](com::SinkDispatch& sink) {
        for (const auto& entry : handlers_)
            connect(sink, entry.first);
    };
    setup.parent = widget();
    setup.rect = { 0, 0, widget()->width(), widget()->height() };
    if (com::FAILED(control_.create(setup))) {
        showPanel(kNotAvailable + QString::fromStdString(control_.failure()));
        return;
    }
    widget()->setFocusProxy(control_.window());
}

bool ActiveXSite::ownsWindow(QWidget* window) const
{
    QWidget* control = ControlWindow();
    return control && (window == control || control->isAncestorOf(window));
}

void ActiveXSite::connect(com::SinkDispatch& sink, com::DISPID id)
{
    sink.on(id, [this, id](com::EventArgs& args) { raiseControlEvent(id, args); });
}

void ActiveXSite::raiseControlEvent(com::DISPID id, com::EventArgs& args)
{
    auto found = handlers_.find(id);
    if (found == handlers_.end() || !found->second)
        return;
    // A copy: the handler may replace itself.
    EventHandler handler = found->second;
    Parent().raiseEvent([&] { handler(args); });
}

void ActiveXSite::showPanel(const QString& text)
{
    if (!panel_)
        panel_ = new QLabel(widget());
    panel_->setText(text);
    panel_->setWordWrap(true);
    panel_->setAlignment(Qt::AlignCenter);
    panel_->setGeometry(widget()->rect());
    panel_->show();
}

void ActiveXSite::controlResized()
{
    const QRect area = widget()->rect();
    if (panel_)
        panel_->setGeometry(area);
    if (Live())
        control_.move({ 0, 0, area.width(), area.height() });
}

} // namespace platform::forms
