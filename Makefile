# The whole set-up on a fresh Debian 12 machine:
#   make run    install what is missing, build, start Tarvolin
#   make test   install what is missing, build, run every test
#   make install [PREFIX=/usr/local] [DESTDIR=]   build, then install
BUILD ?= build
PREFIX ?= /usr/local
DESTDIR ?=
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
FUZZ_SECONDS ?= 60

.PHONY: all deps configure build run test test-sanitize install uninstall bench fuzz contact-sheet gallery clean

# The builds below are make too: no "Entering directory" lines from them.
MAKEFLAGS += --no-print-directory

# Without a display there is nothing to show: say so in the program's own
# one line (as app/main.cpp words it) and stop with status 1. Question mode
# (-q) ends make without running a recipe and without a message of its own.
ifeq ($(DISPLAY)$(WAYLAND_DISPLAY),)
ifneq ($(filter run,$(MAKECMDGOALS)),)
$(shell echo "tarvolin: no display: neither DISPLAY nor WAYLAND_DISPLAY is set; start Tarvolin from a desktop session" >&2)
MAKEFLAGS += -q
endif
endif

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/tarvolin

test: build
	@cd $(BUILD) && ctest -j $(JOBS) --output-on-failure --timeout 600

# DESTDIR goes before every installed path, for packagers. The list of what
# was installed (under PREFIX) is $(BUILD)/install_manifest.txt; uninstall
# removes those files, under the same DESTDIR and PREFIX.
install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

uninstall:
	@DESTDIR="$(DESTDIR)" scripts/uninstall.sh $(BUILD)/install_manifest.txt "$(PREFIX)"

# Leaks inside system libraries are kept out of the reports (tests/lsan.supp),
# and so is the table of them, which would add lines to a program's one line
# of error output.
test-sanitize:
	@LSAN_OPTIONS="suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0$${LSAN_OPTIONS:+:$$LSAN_OPTIONS}" \
		$(MAKE) --no-print-directory test BUILD=build-sanitize CMAKE_FLAGS="-DTARVOLIN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug"

# The icon reader's libFuzzer target (clang), for FUZZ_SECONDS; new inputs
# land in build-fuzz/corpus, the saved corpus is read as seeds.
fuzz: deps
	@cmake -S platform/shell/fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build build-fuzz -j $(JOBS)
	@mkdir -p build-fuzz/corpus
	@build-fuzz/icon_fuzzer -max_total_time=$(FUZZ_SECONDS) -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
		-print_final_stats=1 build-fuzz/corpus platform/shell/fuzz/corpus

contact-sheet: configure
	@cmake --build $(BUILD) --target tarvolin-contact-sheet -j $(JOBS)
	@$(BUILD)/tarvolin-contact-sheet $(BUILD)/contact-sheet.png

# The README's screenshot, docs/main-window.png, is the main window's render.
gallery: configure
	@cmake --build $(BUILD) --target tarvolin-dialog-gallery tarvolin-main-window-gallery -j $(JOBS)
	@$(BUILD)/tarvolin-dialog-gallery $(BUILD)/gallery
	@$(BUILD)/tarvolin-main-window-gallery $(BUILD)/gallery/main_window.png
	@mkdir -p docs && cp $(BUILD)/gallery/main_window.png docs/main-window.png

bench: deps
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build-bench --target benchmarks -j $(JOBS)
	@bench/run.sh build-bench

clean:
	rm -rf build build-*
