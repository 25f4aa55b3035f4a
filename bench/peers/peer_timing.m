function seconds = peer_timing(call)
  % Median time per call of the function handle CALL (called for one output,
  % as the plug-ins require): five samples (three
  % when a call takes over a second), each running enough calls to last at
  % least 20 ms.
  tic; r = call(); once = toc;
  calls = 1;
  while once * calls < 0.02 && calls < 2^24
    calls *= 2;
  end
  samples = 5 - 2 * (once > 1);
  perCall = zeros(samples, 1);
  for s = 1:samples
    tic;
    for c = 1:calls
      r = call();
    end
    perCall(s) = toc / calls;
  end
  seconds = median(perCall);
end
