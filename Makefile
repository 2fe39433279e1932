# The two commands of the README:
#   make run   installs what is missing, builds, lays out the program folder
#              (Miqatix/) and starts qamtar from it
#   make test  installs what is missing, builds, then builds the tests again
#              with the sanitizers below, and runs every test headless in
#              both trees (CI runs exactly this). Run by root, as CI runs it,
#              it also runs the tests of build/ as the user nobody between
#              the two (scripts/test-as-nobody): the tests must pass for an
#              ordinary user as well, and root alone would not show it.
#
# Warnings: build/, the tree of make run, make benchmarks and the first half
# of make test, shows them and goes on. The sanitizer tree takes them as
# errors (WERROR), and make test builds it before any test runs, so that a
# warning fails make test within its builds. build/ keeps one set of flags
# whichever command built it last: switching between make run and make test
# rebuilds nothing.
#
# The compiler is $(CXX): g++ unless named (make CXX=clang++-16 test, or CXX
# in the environment). Both trees take it; a tree built with another compiler
# is configured afresh and rebuilt whole.
#
# make format-check refuses a .cpp or .h file of src/, tests/ or benchmarks/
# that is off the project's .clang-format, naming it and the fixing command.
#
# make sanitize builds a second tree with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-sanitize/, its own program folder inside
# it) and runs every test there; any finding fails the test that made it.

BUILD := build
SANITIZE_BUILD := build-sanitize
SANITIZE_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
JOBS := $(shell nproc)
# Warnings in the sanitizer tree: errors. WERROR=OFF lets a compiler that
# warns where Debian 12's do not still run the tests.
WERROR := ON
# $(call compiler_check,<tree>): a tree configured for another compiler than
# $(CXX) loses its cache first. Left to cmake, the change would drop the
# cache itself and, for that run, every setting given with it.
compiler_check = cached=$$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' $(1)/CMakeCache.txt 2>/dev/null); \
	if [ -n "$$cached" ] && [ "$$(command -v "$$cached")" != "$$(command -v $(CXX))" ]; then \
	  echo "make: $(1)/ was configured for $$cached; configuring it afresh for $(CXX)"; \
	  rm -rf $(1)/CMakeCache.txt $(1)/CMakeFiles; fi

.PHONY: all deps configure build run test sanitize sanitize-build benchmarks format-check clean

all: build

deps:
	@./scripts/install-deps

configure: deps
	@$(call compiler_check,$(BUILD))
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=$(CXX) \
	  -DMIQATIX_WERROR=OFF > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -x Miqatix/qamtar ]; then cd Miqatix && exec ./qamtar; \
	 else echo "The program folder is laid out in Miqatix/; qamtar is not built yet."; fi

test: build sanitize-build
	@./scripts/check-format
	@status=0; (cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)) \
	  || status=$$?; ./scripts/skip-reasons $(BUILD); exit $$status
	@if [ "$$(id -u)" -eq 0 ]; then ./scripts/test-as-nobody $(BUILD) $(JOBS); fi
	@$(SANITIZE_TESTS)

sanitize: sanitize-build
	@$(SANITIZE_TESTS)

sanitize-build: deps
	@$(call compiler_check,$(SANITIZE_BUILD))
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=$(CXX) \
	  -DMIQATIX_WERROR=$(WERROR) -DMIQATIX_SANITIZE=ON \
	  -DMIQATIX_PROGRAM_FOLDER=$(CURDIR)/$(SANITIZE_BUILD)/Miqatix > /dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)

SANITIZE_TESTS = status=0; (cd $(SANITIZE_BUILD) && QT_QPA_PLATFORM=offscreen $(SANITIZE_ENV) \
	  ctest --output-on-failure -j $(JOBS)) || status=$$?; \
	  ./scripts/skip-reasons $(SANITIZE_BUILD); exit $$status

format-check: deps
	@./scripts/check-format

benchmarks: configure
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks

clean:
	@rm -rf $(BUILD) $(SANITIZE_BUILD)
