function call_costs(list, span)
  % Times, on every data file of LIST (one path a line, in optimiser_runs'
  % format), the stages of call_probe.cpp beside frontmark(x) and
  % frontrank(x), each call as a user's loop makes it (peer_timing, samples
  % of SPAN seconds, default 0.02), then calls on tiny inputs. Prints M, N
  % and the six medians in seconds, a line a file; the kernel's share of a
  % call is its time less stage 2 (frontmark) or 3 (frontrank).
  if nargin < 2
    span = 0.02;
  end
  calls = {"call_probe0(x)", "call_probe1(x)", "call_probe2(x)", "frontmark(x)", "call_probe3(x)", "frontrank(x)"};
  files = strsplit(fileread(list), "\n");
  for i = 1:numel(files)
    if isempty(files{i})
      continue;
    end
    fid = fopen(files{i}, "r");
    counts = fread(fid, 2, "int32");
    x = fread(fid, [counts(1), counts(2)], "double");
    fclose(fid);
    report(sprintf("%d\t%d", rows(x), columns(x)), x, calls, span);
  end
  tiny = {zeros(3, 0), [1; 2; 3], rand(3, 4), rand(10, 4)};
  for i = 1:numel(tiny)
    report(sprintf("%d\t%d", rows(tiny{i}), columns(tiny{i})), tiny{i}, calls, span);
  end
end

function report(label, x, calls, span)
  inputs = struct("x", x);
  printf("%s", label);
  for c = 1:numel(calls)
    printf("\t%.4g", peer_timing(calls{c}, inputs, span));
  end
  printf("\n");
  fflush(stdout);
end
