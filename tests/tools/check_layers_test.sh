#!/usr/bin/env bash
# tools/check-layers on this repository, and on small trees that each break one rule or none.
set -uo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/tool_test_cases.sh"
tool=$repo/tools/check-layers

# The repository itself keeps to the layer order.
check_repository "$tool"

# Each case: the expected result (ok, or the file:line of the one fault), then the files of its
# tree as path=include,include,...  Each include is one line, so the n-th include is line n; an
# include in <> is a system one. A CMakeLists.txt lists kind:source,... instead, one library call
# a line (kind logic or window).
cases=(
  "editor/x.cpp:2|editor/x.cpp=document/ladder_program.h,app/main_window.h"
  "document/y.h:3|document/y.h=platform/win1252.h,document/cell_vocabulary.h,checker/rung_compiler.h"
  "emulator/z.cpp:2|emulator/z.cpp=z.h,platform/win1252.h emulator/z.h= platform/win1252.h="
  "emulator/w.c:1|emulator/w.c=../platform/win1252.h platform/win1252.h="
  "emulator/v.cpp:1|emulator/v.cpp=missing.h"
  "editor/u.cpp:1|editor/u.cpp=app/plinkqv_version.h"
  "link/t.cpp:1|link/t.cpp=emulator/kavrodll.h emulator/kavrodll.h="
  "device/j.cpp:1|device/j.cpp=emulator/kavro_api.h emulator/kavro_api.h="
  "simulation/i.cpp:2|simulation/i.cpp=emulator/kavro_api.h,emulator/lcd.h emulator/kavro_api.h=
      emulator/lcd.h="
  "tests/simulation/h.cpp:2|tests/simulation/h.cpp=emulator/kavro_api.h,emulator/firmware.h
      emulator/kavro_api.h= emulator/firmware.h="
  "tests/editor/s.cpp:2|tests/editor/s.cpp=tests/support/test_support.h,tests/checker/checker_fixture.h"
  "tests/document/r.cpp:1|tests/document/r.cpp=editor/undo_store.h"
  "editor/q.cpp:1|editor/q.cpp=../checker/rung_compiler.h"
  "editor/p.cpp:2|editor/p.cpp=editor/ed.h,editor/ui/form1.h editor/ed.h= editor/ui/form1.h="
  "checker/o.h:1|checker/o.h=editor/ui/ladder_painter.h editor/ui/ladder_painter.h="
  "editor/ui/n.cpp:2|editor/ui/n.cpp=editor/ui/n.h,checker/ui/error_form.h editor/ui/n.h=
      checker/ui/error_form.h="
  "editor/ui/m.cpp:1|editor/ui/m.cpp=link/ladder_image.h link/ladder_image.h="
  "document/l.h:2|document/l.h=<QString>,<QWidget>"
  "platform/k.cpp:3|platform/k.cpp=<QSerialPort>,<vector>,<QPainter>"
  "editor/CMakeLists.txt:2|editor/CMakeLists.txt=logic:ed.cpp,window:form1.cpp"
  "link/CMakeLists.txt:1|link/CMakeLists.txt=logic:ui/link_form.cpp,window:ui/transfer_form.cpp"
  "link/g.cpp:2|link/g.cpp=link/g.h,tools/fake/fake.h link/g.h= tools/fake/fake.h="
  "tools/fake/f.cpp:3|tools/fake/f.cpp=tools/fake/f.h,link/master.h,tests/support/frames.h
      tools/fake/f.h= tests/support/frames.h="
  "ok|tools/fake/f.cpp=tools/fake/f.h,link/master.h,device/boot.h,<termios.h>
      tools/fake/f.h=link/master.h
      tests/link/f_test.cpp=tools/fake/f.h,tests/support/rig.h
      tests/support/rig.h=tools/fake/f.h
      bench/f_bench.cpp=tools/fake/f.h"
  "ok|editor/ed.cpp=document/ladder_program.h,platform/win1252.h,editor/ed.h,ed.h,plinkqv_version.h
      editor/ed.h=localization/string_table.h
      tests/editor/ed_test.cpp=tests/support/test_support.h,tests/editor/ed_fixture.h,editor/ed.h,document/ladder_program.h
      tests/app/app_test.cpp=app/main_window.h,tests/support/null_views.h,app_test.moc
      tests/emulator/kavro_test.cpp=emulator/kavrodll.h,tests/support/test_support.h
      simulation/binding.h=emulator/kavro_api.h,platform/win1252.h
      simulation/ui/surface.h=emulator/kavro_api.h,<QImage>
      tests/simulation/binding_test.cpp=emulator/kavro_api.h,simulation/binding.h
      emulator/kavro_api.h=
      tests/support/null_views.h=app/main_window.h,editor/ed.h
      bench/b.cpp=app/main_window.h,emulator/kavrodll.h,editor/ui/form1.h,<QWidget>
      editor/ui/form1.cpp=editor/ui/form1.h,editor/ed.h,localization/ui/relayout.h,<QWidget>
      editor/ui/form1.h=platform/ui/qt_message_service.h,<QDialog>
      localization/ui/relayout.h= platform/ui/qt_message_service.h=
      app/startup.cpp=app/ui/main_window.h,editor/ui/form1.h
      tests/editor/form1_test.cpp=editor/ui/form1.h,<QTest>
      platform/qt_serial.cpp=<QSerialPort>,<QString>,<QTimer>
      editor/CMakeLists.txt=logic:ed.cpp,window:ui/form1.cpp
      app/main_window.cpp=app/plinkqv_version.h,printing/printout.h,platform/win1252.h
      emulator/kavrodll.cpp=kavrodll.h,./kavrodll.h,engine/scan.h
      emulator/engine/scan.cpp=scan.h,kavrodll.h
      emulator/kavrodll.h= emulator/engine/scan.h=
      emulator/engine/timer.c=scan.h,kavrodll.h
      build-l/editor/moc_ed.cpp=app/main_window.h
      .git/editor/stray.cpp=app/main_window.h"
)

# plant TREE FILES: writes FILES (path=include,... entries) under TREE; prints how many are sources.
plant() {
  local tree=$1 layout=$2 entry path list include sources=0
  for entry in $layout; do
    path=${entry%%=*}
    list=${entry#*=}
    mkdir -p "$tree/$(dirname "$path")"
    : >"$tree/$path"
    IFS=, read -ra includes <<<"$list"
    for include in "${includes[@]}"; do
      case $path in
        */CMakeLists.txt)
          printf 'plinkqv_%s_library(lib SOURCES %s DEPENDS other)\n' "${include%%:*}" \
            "${include#*:}" >>"$tree/$path"
          ;;
        *)
          case $include in
            "<"*) printf '#include %s\n' "$include" >>"$tree/$path" ;;
            *) printf '#include "%s"\n' "$include" >>"$tree/$path" ;;
          esac
          ;;
      esac
    done
    case $path in
      build*/* | .git/*) ;;
      *.h | *.c | *.cpp | *.cc) sources=$((sources + 1)) ;;
    esac
  done
  echo "$sources"
}

index=0
for case in "${cases[@]}"; do
  index=$((index + 1))
  expected=${case%%|*}
  tree=$scratch/case$index
  sources=$(plant "$tree" "${case#*|}")
  output=$("$tool" "$tree" 2>&1)
  status=$?
  diagnostics=$(grep -E '^[^ ]+:[0-9]+: ' <<<"$output")
  if [ "$expected" = ok ]; then
    if [ "$status" -eq 0 ] && [ "$output" = "check-layers: $sources files, layers in order" ]; then
      passed=$((passed + 1))
    else
      fail "clean tree $index" "expected success over $sources files, got status $status" "$output"
    fi
  elif [ "$status" -ne 1 ]; then
    fail "$expected" "expected status 1, got $status" "$output"
  elif [ "$(grep -c . <<<"$diagnostics")" -ne 1 ] || [[ $diagnostics != "$expected: "* ]]; then
    fail "$expected" "expected exactly one complaint, at $expected" "$output"
  else
    passed=$((passed + 1))
  fi
done

finish
