# The two set-up commands: `make run` and `make test`. Everything else is a helper of those.
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
TESTDIR ?= build/test
RELDIR  ?= build/release
BENCHDIR?= build/bench
FUZZDIR ?= build/fuzz
FUZZ_SECONDS ?= 60
# `make run` opens the title screen (a battle: GAME_ARGS="--level 3"; the gallery: GAME_ARGS="--scene Gallery").
GAME_ARGS ?=

WEBDIR  ?= build/web
WEBBUILD?= build/web-build
HOST    ?= 127.0.0.1
PORT    ?= 8000

.PHONY: deps test run release install package bench balance fuzz level-shots clean web web-page web-run bench-web

deps:
	@bash scripts/install-deps.sh

$(TESTDIR)/CMakeCache.txt:
	cmake -S . -B $(TESTDIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKEL_SANITIZE=ON

$(RELDIR)/CMakeCache.txt:
	cmake -S . -B $(RELDIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKEL_TESTS=OFF

$(BENCHDIR)/CMakeCache.txt:
	cmake -S . -B $(BENCHDIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKEL_BENCH=ON

# The browser test (tests/web) plays the page, made here of the test build's assets.
test: deps
	@$(MAKE) --no-print-directory $(TESTDIR)/CMakeCache.txt
	cmake --build $(TESTDIR) -j $(JOBS)
	@$(MAKE) --no-print-directory web-page WEB_ASSETS=$(TESTDIR)/assets
	cd $(TESTDIR) && ctest --output-on-failure -j $(JOBS)

release: deps
	@$(MAKE) --no-print-directory $(RELDIR)/CMakeCache.txt
	cmake --build $(RELDIR) -j $(JOBS)

run: release
	./$(RELDIR)/bin/keltrovia $(GAME_ARGS)

# The release build installed under PREFIX (default /usr/local; DESTDIR for a staging folder):
# the game and its tools in PREFIX/games, its assets in PREFIX/share/keltrovia.
PREFIX ?= /usr/local
install: release
	cmake --install $(RELDIR) --prefix $(PREFIX)

# The Debian package of the release build: build/keltrovia_VERSION_amd64.deb.
package: release
	cd $(RELDIR) && cpack -G DEB
	cp $(RELDIR)/keltrovia_*_amd64.deb build/
	@ls -l build/keltrovia_*_amd64.deb

bench: deps
	@$(MAKE) --no-print-directory $(BENCHDIR)/CMakeCache.txt
	cmake --build $(BENCHDIR) -j $(JOBS)
	@for b in $(BENCHDIR)/bin/bench_*; do echo "== $$b"; \
	  if { [ "$$(basename $$b)" = bench_draw ] || [ "$$(basename $$b)" = bench_scene_flow ] || [ "$$(basename $$b)" = bench_launch_memory ] || [ "$$(basename $$b)" = bench_launch_exec ]; } && [ -z "$$DISPLAY" ] && command -v xvfb-run >/dev/null; then \
	    xvfb-run -a -s "-screen 0 1920x1080x24" $$b; else $$b; fi; done

# A picture of every level with a top-level tower on every spot and every wave mark shown
# (keltrovia --showcase), in $(SHOTS_DIR).
SHOTS_DIR ?= build/level-shots
level-shots: release
	@if [ -n "$$DISPLAY" ]; then bash scripts/level_shots.sh $(RELDIR)/bin/keltrovia $(RELDIR)/assets $(SHOTS_DIR); \
	else xvfb-run -a -s "-screen 0 1920x1080x24" bash scripts/level_shots.sh $(RELDIR)/bin/keltrovia $(RELDIR)/assets $(SHOTS_DIR); fi

# docs/balance.md rewritten from the bot's play of the shipped levels (every level, mode, seed
# and budget: a minute or two on a few cores), so the table never drifts from the content.
balance: release
	cmake --build $(RELDIR) --target balance

# The libFuzzer targets of tests/fuzz/, built with clang, each run for FUZZ_SECONDS (all at once,
# the cores shared among them); `make test` replays their corpora and crash files.
$(FUZZDIR)/CMakeCache.txt:
	cmake -S . -B $(FUZZDIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEL_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++

fuzz: deps
	@$(MAKE) --no-print-directory $(FUZZDIR)/CMakeCache.txt
	cmake --build $(FUZZDIR) -j $(JOBS) --target kel_fuzzers
	bash tests/fuzz/run.sh $(FUZZDIR) $(FUZZ_SECONDS)

# The game for the browser in $(WEBDIR): index.html, keltrovia.js, .wasm and .data. Its C and
# C++ libraries are built once from Debian's source packages (scripts/web/deps.sh, into
# build/web-deps); its assets are the release build's, packed for a download.
WEB_ASSETS ?= $(RELDIR)/assets
$(WEBBUILD)/CMakeCache.txt:
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEBBUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKEL_TESTS=OFF \
	  -DKEL_WEB_OUT=$(abspath $(WEBDIR))

web: release
	@$(MAKE) --no-print-directory web-page WEB_ASSETS=$(RELDIR)/assets

# The page of the assets in $(WEB_ASSETS) (a desktop build's).
web-page:
	JOBS=$(JOBS) bash scripts/web/deps.sh
	@$(MAKE) --no-print-directory $(WEBBUILD)/CMakeCache.txt
	NODE_PATH=/usr/share/nodejs cmake --build $(WEBBUILD) -j $(JOBS)
	bash scripts/web/package.sh $(WEB_ASSETS) $(WEBBUILD)/assets-staged $(WEBDIR)
	cp web/index.html $(WEBDIR)/index.html

# Serves the page (HOST=0.0.0.0 to play it from a phone on the same network).
web-run: web
	@echo "Keltrovia: http://$(if $(filter 0.0.0.0,$(HOST)),$$(hostname -I | cut -d' ' -f1),$(HOST)):$(PORT)/"
	python3 scripts/web/serve.py $(WEBDIR) $(HOST) $(PORT)

# The page's start and the frame rates of a full level and of the dense battle (a page of its
# own, bench/web, in $(WEBBUILD)/bench-page) in headless chromium.
bench-web: web
	NODE_PATH=/usr/share/nodejs cmake --build $(WEBBUILD) -j $(JOBS) --target keltrovia-dense
	@mkdir -p build/bench-web && cp tests/web/package.json tests/web/package-lock.json build/bench-web/
	cd build/bench-web && npm ci --no-audit --no-fund --loglevel=error
	NODE_PATH=$(abspath build/bench-web/node_modules) node bench/web/page_speed.js $(WEBDIR) $(WEBBUILD)/bench-page

clean:
	rm -rf build
