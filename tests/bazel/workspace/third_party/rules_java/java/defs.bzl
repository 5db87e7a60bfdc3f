"""The Java rules under the names @rules_java offers, taken from the rules built into Bazel: its
own tools load them while registering toolchains, even for a C++ build."""

java_binary = native.java_binary
java_import = native.java_import
java_library = native.java_library
java_runtime = native.java_runtime
java_toolchain = native.java_toolchain
