# Tests of input: the view's touch and key translation, listeners and the event dispatcher.
tobirando_add_test(input_tests input SOURCES InputTest.cpp LIBS test_harness)
