# Fails the configuration early, naming the Debian package to install, when a
# Qt module or tool that the build needs is missing (scripts/deps.sh installs
# them all). Included before find_package(Qt5 ...), whose own error is a trace.
# (moc, uic, rcc and lrelease come with these packages' dependencies.)
set(TARVO_QT5_PACKAGES
    Core qtbase5-dev
    Gui qtbase5-dev
    Widgets qtbase5-dev
    Xml qtbase5-dev
    Network qtbase5-dev
    Test qtbase5-dev
    Svg libqt5svg5-dev
    Multimedia qtmultimedia5-dev
    LinguistTools qttools5-dev)

set(tarvo_missing_packages)
while(TARVO_QT5_PACKAGES)
    list(POP_FRONT TARVO_QT5_PACKAGES module package)
    find_package(Qt5${module} 5.15 QUIET CONFIG)
    if(NOT Qt5${module}_FOUND)
        message("Qt5${module}Config.cmake (Qt 5.15's ${module}) not found: "
            "install the Debian package ${package} (scripts/deps.sh installs every package the build needs)")
        list(APPEND tarvo_missing_packages ${package})
    endif()
endwhile()

if(tarvo_missing_packages)
    list(REMOVE_DUPLICATES tarvo_missing_packages)
    string(JOIN " " tarvo_missing_packages ${tarvo_missing_packages})
    message(FATAL_ERROR "Missing Debian packages: ${tarvo_missing_packages}\n"
        "Install them with scripts/deps.sh, or: apt-get install ${tarvo_missing_packages}")
endif()
