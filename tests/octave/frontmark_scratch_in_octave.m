function failures = frontmark_scratch_in_octave()
  % frontmark under memory pressure: with the address space limited to what
  % Octave holds now plus room for the result, a 2 x 4,000,000 front (every
  % column non-dominated, where the kernel would take scratch) still gets its
  % full result, by the path without scratch. Linux: the limit is set on this
  % process with prlimit, from its size in /proc/self/status.
  r = [];
  N = 4e6;
  x = zeros(2, N);
  x(1, :) = (0:N - 1) / N;
  x(2, :) = 1 - x(1, :);
  want = int32(1:N)';

  % 40 MiB more than the process holds: the result (16 MB) fits, a copy of
  % the input (64 MB) does not, and the fast path's scratch is larger still.
  % The first system call whose output is taken makes Octave give back some
  % memory; it comes before the size is read, so the limit is as tight as
  % said.
  [~, ~] = system("true");
  limit = sizeKiB() * 1024 + 40 * 2^20;
  [status, output] = system(sprintf("prlimit --pid %d --as=%d:", getpid(), limit));
  r(end+1) = check(["address space limited " output], status, 0);
  r(end+1) = check("a copy of the input does not fit under the limit", fits(x), false);
  try
    got = frontmark(x);
  catch err
    got = err.message;
  end
  system(sprintf("prlimit --pid %d --as=unlimited:", getpid()));
  r(end+1) = check("the full front without scratch", isequal(got, want), true);
  failures = report("frontmark_scratch_in_octave", r);
end

function yes = fits(x)
  % Whether a copy of x can be made.
  yes = true;
  try
    copy = x + 1;
  catch
    yes = false;
  end
end

function kib = sizeKiB()
  % Virtual size of this process, in KiB.
  status = fileread("/proc/self/status");
  kib = sscanf(regexp(status, "VmSize:\\s*\\d+", "match", "once")(8:end), "%d");
end
