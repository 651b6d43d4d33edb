#pragma once

// One observable value of a controller: a getter, a setter that emits `<name>Changed` only when the
// value changes, and the member. The class declares the matching Q_PROPERTY and signal.
//
//   Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
//   TN_PROPERTY(QString, title, setTitle, QString())
//   ...
// signals:
//   void titleChanged();
#define TN_PROPERTY(Type, name, Setter, init)                                                                          \
public:                                                                                                                \
    Type name() const { return m_##name; }                                                                             \
    void Setter(const Type &v)                                                                                         \
    {                                                                                                                  \
        if (m_##name == v)                                                                                             \
            return;                                                                                                    \
        m_##name = v;                                                                                                  \
        emit name##Changed();                                                                                          \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    Type m_##name = init;
