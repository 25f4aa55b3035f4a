function failures = report(name, results)
  % Prints the closing line of a test script and returns the failure count.
  failures = sum(results);
  printf("%s: %d passed, %d failed\n", name, numel(results) - failures, failures);
end
