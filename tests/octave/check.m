function failed = check(label, got, want)
  % One comparison: value, class and size must all match (NaN equals NaN).
  failed = !(isequaln(got, want) && strcmp(class(got), class(want)) && isequal(size(got), size(want)));
  if failed
    printf("FAIL: %s\n  got  %s %s: %s\n  want %s %s: %s\n", label, class(got), mat2str(size(got)), ...
           mat2str(got), class(want), mat2str(size(want)), mat2str(want));
  end
end
