BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
PACKAGE_BUILD ?= build-package
WEB_BUILD ?= build-web

.PHONY: all build run test test-asan bench fuzz assets install package web test-web screens clean

all: build

$(BUILD)/CMakeCache.txt:
	scripts/bootstrap
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run:
	scripts/bootstrap
	$(MAKE) build
	$(BUILD)/host/desktop/stonewatch $(ARGS)

test:
	scripts/bootstrap
	$(MAKE) build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 120

# The screens of docs/screens at 800x480, 1280x720 and 1920x1080, taken by the screenshot tests.
screens: build
	rm -rf docs/screens
	for suite in battle/tests_battle:Screens/BattleScreenshot* menus/tests_menus:Screens/PanelScreenshot* \
	             upgrade/tests_upgrade:Upgrade/UpgradeScreens.*Scene*; do \
	  STONEWATCH_SCREENS_DIR=$(CURDIR)/docs/screens $(BUILD)/tests/$${suite%%:*} --gtest_filter="$${suite#*:}" \
	    --gtest_brief=1 || exit 1; \
	done
	# The upgrade tests also shoot edge cases (long texts, maxima); the docs keep the usual looks.
	rm -f docs/screens/*-blocked-* docs/screens/*-long-text-* docs/screens/*-maximum-* docs/screens/turrets-bought-*

test-asan:
	$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DSTONEWATCH_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug"

bench: build
	tools/run-benchmarks $(BUILD)

# The browser page in $(WEB_BUILD)/page, with libraries built from Debian's sources (kept in
# $(WEB_BUILD)/libs, so later builds take seconds).
# Emscripten's JavaScript tools need Debian's node modules, also under a node installed elsewhere.
web: export NODE_PATH := /usr/share/nodejs
web:
	scripts/bootstrap --web
	JOBS=$(JOBS) host/web/build-libraries $(WEB_BUILD)/libs $(WEB_BUILD)/libs/prefix
	emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=MinSizeRel \
	  -DSTONEWATCH_WEB_LIBRARIES=$(abspath $(WEB_BUILD))/libs/prefix >/dev/null
	cmake --build $(WEB_BUILD) -j $(JOBS)

# The page in headless Chromium, next to the native program's stage lines.
test-web: web build
	tests/web/run $(WEB_BUILD)/page $(BUILD)/host/desktop/stonewatch

fuzz:
	tools/run-fuzzers

assets:
	tools/make-assets

# Honours DESTDIR, for a staged installation.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# A .deb in Debian's layout for games (the program in /usr/games, its files in
# /usr/share/games/stonewatch, the font taken from fonts-dejavu-core), built apart from the
# development build. Debian's checks (lintian) fail it on an error; the maintainer's address is
# a placeholder its owners will replace, so lintian's word on that is left out until then.
package:
	scripts/bootstrap --package
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	    -DCMAKE_INSTALL_BINDIR=games -DSTONEWATCH_DATADIR=share/games/stonewatch \
	    -DSTONEWATCH_SYSTEM_FONT=ON -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON $(CMAKE_FLAGS)
	cmake --build $(PACKAGE_BUILD) -j $(JOBS) --target stonewatch
	cd $(PACKAGE_BUILD) && cpack
	lintian --fail-on error --suppress-tags bogus-mail-host,bogus-mail-host-in-debian-changelog \
	    $(PACKAGE_BUILD)/stonewatch_*.deb

clean:
	rm -rf $(BUILD) build-asan build-fuzz $(PACKAGE_BUILD) $(WEB_BUILD)
