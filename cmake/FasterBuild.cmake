# The first build of the program and its helpers spent most of its time on the
# same Qt headers, parsed again in every unit, and the same inline Qt code,
# compiled again in every unit. Each library parses those headers once (a
# precompiled header) and compiles its sources a few at a time as one unit (a
# unity build): the first ./run.sh builds in less than half the time.
option(GT430_PRECOMPILED_HEADERS "Parse the common Qt headers once a library" ON)
option(GT430_UNITY_BUILD "Compile the libraries' sources a few at a time as one unit" ON)
# 0 puts all of a library in one unit: a clash of two files' own names shows at once.
set(GT430_UNITY_BATCH_SIZE 8 CACHE STRING "Sources a unit of the unity build")

# The headers the libraries' own headers and most of their units include anyway;
# a unit still includes what it uses.
set(GT430_LOGIC_PRECOMPILED
  <algorithm> <atomic> <cstdint> <functional> <memory> <mutex> <optional> <vector>
  <QByteArray> <QCoreApplication> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList>
  <QLocale> <QObject> <QSqlDatabase> <QSqlQuery> <QString> <QStringList> <QThread> <QVariant>)
set(GT430_WINDOWS_PRECOMPILED
  <QAction> <QApplication> <QBoxLayout> <QComboBox> <QDialog> <QEvent> <QGridLayout> <QGroupBox>
  <QHeaderView> <QLabel> <QLineEdit> <QPointer> <QPushButton> <QTabWidget> <QTimer> <QToolBar> <QWidget>)

# In a unity build the files of a unit share one scope: two files that give the
# same name to something of their own (an anonymous namespace's function,
# constant or enum) cannot share a unit. These are compiled alone, wherever
# they lie; a new file with such a name is added here, or its name made its own.
set(GT430_OWN_NAMES_CLASH
  frmOnline.cpp
  frmPicture.cpp
  ExceptReportFill.cpp
  HoursReportFill.cpp
  LateReport.cpp
  LateReportFill.cpp
  MissingReportFill.cpp
  OnlineReport.cpp
  OnlineReportFill.cpp
  TotalHoursReport.cpp
  UnauthorizedReport.cpp
  UnauthorizedReportFill.cpp
  WorkingHoursReport.cpp)

foreach(library gt430logic gt430windows)
  if(NOT TARGET ${library})
    continue()
  endif()
  if(GT430_PRECOMPILED_HEADERS)
    target_precompile_headers(${library} PRIVATE ${GT430_LOGIC_PRECOMPILED})
    if(library STREQUAL "gt430windows")
      target_precompile_headers(${library} PRIVATE ${GT430_WINDOWS_PRECOMPILED})
    endif()
  endif()
  if(GT430_UNITY_BUILD)
    set_target_properties(${library} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${GT430_UNITY_BATCH_SIZE})
    get_target_property(sources ${library} SOURCES)
    foreach(source IN LISTS sources)
      get_filename_component(name ${source} NAME)
      if(name IN_LIST GT430_OWN_NAMES_CLASH)
        set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endif()
endforeach()
