import QtQuick

// The same as KeepAliveWrapper, under the name the discovery pages use.
KeepAliveWrapper {}
