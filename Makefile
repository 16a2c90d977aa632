# The set-up commands on a fresh machine are ./run and ./test (they need only sh and apt-get);
# once make is there: `make run` builds the program alone and opens the sample letter, `make test`
# builds everything and runs the tests. Both install the Debian packages they need when run as root.
BUILD ?= build
BUILD_TYPE ?= Release
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)
SAMPLE = samples/BRIEF.TXT
CONFIGURE = cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
# PROFILE=1 compiles the program with the counts of a typical session (scripts/train-profile.sh, GCC
# only): a counting build and a five-second session first, then the build with the counts. The
# build cannot see that the counts changed, so the program's objects go first.
ifeq ($(PROFILE),1)
TRAIN = scripts/train-profile.sh $(BUILD) $(BUILD_TYPE) && rm -rf $(BUILD)/src/CMakeFiles
PROFILE_FLAGS = -DVELUMAR_PROFILE=use -DVELUMAR_PROFILE_DIR=$(abspath $(BUILD))/profile
else
TRAIN = true
PROFILE_FLAGS = -DVELUMAR_PROFILE=
endif

.PHONY: all deps deps-editor program static build run test test-sanitize test-unsigned-char bench fuzz format install package clean

all: build

deps-editor:
	@scripts/install-deps.sh editor

deps:
	@scripts/install-deps.sh tests

# The program with its help, configuration file and manual page, optimised across files; no test
# is built.
program: deps-editor
	@$(TRAIN)
	@$(CONFIGURE) -DVELUMAR_TESTS=OFF -DVELUMAR_LTO=ON $(PROFILE_FLAGS) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

# The program as one file linked statically, for copying to a machine without its libraries.
static:
	@$(MAKE) --no-print-directory program BUILD=build-static \
	  CMAKE_FLAGS="-DVELUMAR_STATIC=ON $(CMAKE_FLAGS)"

# Everything, tests included.
build: deps
	@$(CONFIGURE) -DVELUMAR_TESTS=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

# The editor on a copy of the German sample letter, so the original stays as shipped.
run: program
	@[ -f $(BUILD)/BRIEF.TXT ] || cp $(SAMPLE) $(BUILD)/BRIEF.TXT
	@cd $(BUILD) && ./velumar BRIEF.TXT

test: build
	@scripts/check_layers.sh . $(BUILD)/layers.txt
	@scripts/run-tests.sh $(BUILD) $(JOBS)

test-sanitize:
	@$(MAKE) --no-print-directory test BUILD=build-sanitize BUILD_TYPE=Debug \
	  CMAKE_FLAGS="-DVELUMAR_SANITIZE=ON -DVELUMAR_WERROR=ON"

# The suite with plain char unsigned, as some hosts have it: CP437 bytes must not depend on it.
test-unsigned-char:
	@$(MAKE) --no-print-directory test BUILD=build-unsigned-char CMAKE_FLAGS="-DCMAKE_CXX_FLAGS=-funsigned-char -DVELUMAR_WERROR=ON"

# The benchmarks, and the program side by side with ne and nano (see bench/run.sh); with PROFILE=1
# the program is compiled with the counts of the typical session.
bench:
	@scripts/install-deps.sh bench
	@$(MAKE) --no-print-directory program BUILD=build-bench
	@$(MAKE) --no-print-directory build BUILD=build-bench \
	  CMAKE_FLAGS="-DVELUMAR_BENCH=ON $(CMAKE_FLAGS)"
	@bench/run.sh build-bench

# The libFuzzer targets, built with clang, each run for a short while.
fuzz:
	@scripts/fuzz.sh

# clang-format over every C++ file of the project.
format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

PREFIX ?= /usr/local
install: program
	@cmake --install $(BUILD) --prefix $(PREFIX) --strip

# The Debian package velumar_<version>_<arch>.deb in the build folder.
package: deps program
	@cd $(BUILD) && cpack -G DEB

clean:
	rm -rf build build-static build-sanitize build-bench build-unsigned-char build-fuzz build-package
