#pragma once
// The one way the map panel reaches its page: loading it and evaluating
// script text. The web view's page serves it in the application; tests put a
// recorder in its place.

#include <QString>
#include <QVariant>

#include <functional>

class MapPageChannel {
public:
    using ResultHandler = std::function<void(const QVariant &)>;
    virtual ~MapPageChannel() = default;
    virtual void loadPage() = 0;
    // Evaluates `script` asynchronously; `onResult`, when given, is called
    // later with the result (an invalid QVariant when there is none).
    virtual void runScript(const QString &script, ResultHandler onResult) = 0;
};
