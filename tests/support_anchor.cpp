// Keeps nk_test_support a valid library.
namespace nk::test { int support_anchor = 0; }
